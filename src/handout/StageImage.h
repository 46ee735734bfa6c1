#pragma once
// The whole stage as the class sees it, for a handout: the picture with the
// clock labels lying on it, the label strip with its labels, the comment
// panel and the lesson buttons shown, rendered from the main window's frame.

#include <QImage>
#include <QString>

class MainForm;
class QMimeData;

class StageImage {
public:
    explicit StageImage(MainForm& main) : m_main(main) {}

    // The frame at the current zoom, or at the design size when the stage is
    // shown smaller, so a handout never loses detail to a small window.
    QImage render() const;
    // The comment panel's text, one line per line of the caption.
    QString commentText() const;
    // The stage image and the comment text together, for the clipboard.
    QMimeData* mimeData() const;

private:
    MainForm& m_main;
};

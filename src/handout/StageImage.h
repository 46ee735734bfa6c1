#pragma once
// The whole stage as the class sees it, for a handout: the picture with the
// clock labels lying on it, the label strip with its labels, the comment
// panel and the lesson buttons shown, rendered from the main window's frame
// in the design's colours, "Contraste élevé" on or off (as the SVG of
// PictureSvg, the diagram's and the laboratory's saved pictures).

#include <QImage>
#include <QString>

#include <utility>

class Frame;
class QMimeData;

class StageImage {
public:
    // `comment` is the comment panel's caption, lines ended by carriage returns.
    StageImage(Frame& frame, QString comment) : m_frame(frame), m_comment(std::move(comment)) {}

    // The frame at the current zoom, or at the design size when the stage is
    // shown smaller, so a handout never loses detail to a small window.
    QImage render() const;
    // The comment panel's text, one line per line of the caption.
    QString commentText() const;
    // The stage image and the comment text together, for the clipboard.
    QMimeData* mimeData() const;

private:
    Frame& m_frame;
    QString m_comment;
};

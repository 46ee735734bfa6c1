#pragma once
// Room handout/: what a teacher takes away from the stage: its image
// (StageImage), the picture as SVG (PictureSvg), the save dialog
// (HandoutDialog) and this safe writer. Uses platform/ only; it is handed the
// stage's frame and comment, never the main window.
//
// The one writer of every file the program saves (the stage as PNG or SVG,
// the spacetime diagram as SVG or PNG), so that nothing is lost: the data goes
// to a temporary file beside the target, is flushed and checked, and replaces
// the target only once every byte is written. On any failure (a full disk, a
// folder that is missing, read-only or not a folder, a name too long) the file
// under the chosen name is left as it was, and the caller gets a message in
// the user's language saying what failed.

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <functional>

class QPainter;

class HandoutSaver {
    Q_DECLARE_TR_FUNCTIONS(HandoutSaver)

public:
    // An empty string when the file was written; otherwise what failed.
    static QString write(const QByteArray& data, const QString& path);
    // The image as PNG data; empty when it cannot be encoded.
    static QByteArray png(const QImage& image);
    // What `draw` paints on a `size` page as SVG data, with its title (none
    // when empty); empty when it cannot be made.
    static QByteArray svg(QSize size, const QString& title, const std::function<void(QPainter&)>& draw);
    // Encodes and writes the image as a PNG.
    static QString savePng(const QImage& image, const QString& path);
    // Why a file another writer (the settings') could not write at `path`,
    // as far as the folders tell: a missing folder, a file in a folder's
    // place, a folder under the name, a name too long, a read-only folder;
    // else a disk that may be full.
    static QString whyNotWritten(const QString& path);

private:
    // What is wrong with the place itself, or empty.
    static QString placeFault(const QString& path);
    // detail: the system's words, " (…)", or empty.
    static QString cannotCreate(const QString& path, const QString& detail);
    // With extra bytes added to the name, as a temporary file's name has.
    static bool nameTooLong(const QFileInfo& target, int extra);
    static QString tooLong(const QFileInfo& target);
};

#pragma once
// The animation picture as an SVG drawing: the shapes drawn since the last
// erase, as lines, boxes and curves a drawing program can edit, with the clock
// labels lying on the picture as text.

#include <QByteArray>

class PictureBox;

class PictureSvg {
public:
    explicit PictureSvg(const PictureBox& picture) : m_picture(picture) {}

    // The SVG document, at the picture's design size.
    QByteArray render() const;

private:
    const PictureBox& m_picture;
};

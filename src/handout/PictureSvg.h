#pragma once
// The whole stage as an SVG drawing, as the stage image holds it: the
// pictures (the animation and the label strip under it) as the lines, boxes
// and curves drawn since their last erase, which a drawing program can edit;
// the clock labels on them, the comment panel and the lesson buttons shown,
// with their texts as text. At the stage's design size whatever the zoom.

#include <QByteArray>

#include <vector>

class Frame;
class PictureBox;

class PictureSvg {
public:
    // `pictures` are the drawing surfaces among the frame's controls; the
    // frame's other controls are drawn as they show themselves.
    PictureSvg(const Frame& frame, std::vector<const PictureBox*> pictures)
        : m_frame(frame)
        , m_pictures(std::move(pictures))
    {
    }

    // The SVG document.
    QByteArray render() const;

private:
    const Frame& m_frame;
    std::vector<const PictureBox*> m_pictures;
};

#pragma once
// Where the stage (the frame that holds the whole lesson) stands in the area
// it is shown in, and at what zoom. Plain arithmetic in pixels of that area,
// free of widgets, so it can be checked over every screen size.

class StageFit {
public:
    // How the stage is placed:
    //  Design  at its design size while the area has room for it, centred
    //          across the area, at its design height from the top (moved up
    //          just enough when that is cut off); fitted when the area is too
    //          small for its design size;
    //  Fitted  as large as the area allows, centred;
    //  Fixed   at a zoom chosen by the user: at 1 as Design would place it,
    //          otherwise centred (never above or left of the area).
    enum class Mode { Design, Fitted, Fixed };

    struct Placement {
        int x, y;    // top-left corner in the area, pixels
        double zoom; // screen pixels per design pixel
    };

    static constexpr double MinZoom = 0.25, MaxZoom = 4.0;

    // A stage of the given design size (pixels), whose design top-left corner
    // in the area is (designLeft, designTop). The design left only says where
    // start-up put it, centred on the screen: the stage is centred across
    // whatever area it is given.
    StageFit(double width, double height, double designLeft, double designTop);

    Placement place(Mode mode, double zoom, int areaWidth, int areaHeight) const;

    // The largest zoom at which the whole stage lies inside the area.
    double fittedZoom(int areaWidth, int areaHeight) const;
    // The stage's width and height in the area at a zoom.
    int zoomedWidth(double zoom) const;
    int zoomedHeight(double zoom) const;

private:
    Placement designPlace(int areaWidth, int areaHeight) const;
    Placement centred(double zoom, int areaWidth, int areaHeight) const;

    double m_width, m_height, m_left, m_top;
};

#pragma once
// A picture area with a persistent image, a user scale and pen/fill state.
//
// Coordinates handed to the drawing calls are in user units (SetScale); radii
// count along x. The surface has a design size in pixels (15 twips to a pixel)
// and renders at that size times a zoom factor, so the picture can be shown
// larger without blurring: everything drawn since the last erase is kept as a
// short list of shapes and drawn again when the zoom changes.
//
// A picture erased and drawn again each frame is mostly the same as the frame
// before (the sky, the walls). After an erase the shapes are only listed; when
// the image is next read, they are compared with the shapes the image shows
// and only the areas where the two lists differ are drawn again.

#include "platform/Color.h"
#include "platform/DamageArea.h"
#include "platform/ShapeStamps.h"

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPen;

class DrawingSurface {
public:
    DrawingSurface(int pixelWidth, int pixelHeight);
    ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // Outer size in twips.
    double Width() const { return m_pixelWidth * 15.0; }
    double Height() const { return m_pixelHeight * 15.0; }

    // (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
    void SetScale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const { return m_scaleLeft; }
    double ScaleTop() const { return m_scaleTop; }
    double ScaleWidth() const { return m_scaleWidth; }
    double ScaleHeight() const { return m_scaleHeight; }

    Color BackColor() const { return m_backColor; }
    void SetBackColor(Color c); // erases the surface at once

    int DrawWidth() const { return m_drawWidth; }
    void SetDrawWidth(int w) { m_drawWidth = w < 1 ? 1 : w; }
    int FillStyle() const { return m_fillStyle; }
    void SetFillStyle(int s) { m_fillStyle = s; }
    Color FillColor() const { return m_fillColor; }
    void SetFillColor(Color c) { m_fillColor = c; }

    void Clear();
    void DrawLine(double x1, double y1, double x2, double y2, Color c);
    void DrawBox(double x1, double y1, double x2, double y2, Color c);
    void FillBox(double x1, double y1, double x2, double y2, Color c);
    void DrawCircle(double x, double y, double r, Color c);
    void DrawArc(double x, double y, double r, Color c, double a0, double a1);
    void DrawEllipse(double x, double y, double r, Color c, double k);

    // While deferred, drawing is only recorded; ending the deferral (or reading
    // the image) renders what the picture holds by then: the last erase and
    // the shapes drawn since. A run of frames that each redraw the whole
    // picture then costs the rendering of its last frame only.
    void deferDrawing(bool defer);

    // Everything the surface holds (picture, pen and fill state, back colour),
    // kept aside and put back, so a lesson can be played through silently and
    // leave no trace.
    class Saved;
    std::shared_ptr<const Saved> save() const;
    void restore(const Saved& saved);

    // --- for the widget that shows the surface, and for tests ---
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    double zoom() const { return m_zoom; }
    void setZoom(double zoom); // re-renders what was drawn since the last erase
    // Draws the picture again in or out of high contrast (HighContrast::on()),
    // as HighContrast::setOn does for every surface.
    void followContrast();

    // User units to design pixels (fractional), and back for lengths.
    double toPixelX(double x) const { return (x - m_scaleLeft) * m_pixelWidth / m_scaleWidth; }
    double toPixelY(double y) const { return (y - m_scaleTop) * m_pixelHeight / m_scaleHeight; }
    double pixelsToUnitsX(double px) const { return px * m_scaleWidth / m_pixelWidth; }

    // The rendered picture (at the current zoom); finishes any pending drawing.
    const QImage& image() const;
    // The same, for the widget that puts it on screen at once: the painter
    // stays open for the next frame (opening one costs more than a small
    // frame's drawing), so the image may change afterwards and must not be
    // kept or copied from here.
    const QImage& imageToShow() const;
    // Colour of the design pixel (column, row) counted from the top-left; at a
    // zoom above 1 the top-left device pixel of that cell is read.
    Color pixel(int column, int row) const;
    // Colour at a point in user units.
    Color colorAt(double x, double y) const;

    // Draws the background and every shape since the last erase with another
    // painter (an SVG one, say), in design pixels. False, with nothing drawn,
    // when the list of shapes was cut and only the image holds the picture.
    bool paintShapes(QPainter& painter) const;

    // Called once after the first change that follows each call of
    // takeChanges(), which returns the areas of the image (device pixels)
    // that changed since its last call.
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    std::vector<QRect> takeChanges();

    // Shapes kept since the last erase at most; a surface drawn on beyond
    // that without an erase keeps only its image (about 1.7 MB of shapes at
    // most, where a frame of a lesson has under a thousand).
    static constexpr std::size_t MaxShapes = 16384;
    // Memory the lists of shapes hold now, in bytes.
    std::size_t shapeBytes() const;

private:
    struct Shape;
    static Shape contrasted(const Shape& shape);
    Color shownBack() const;
    void renderAfresh();
    static bool same(const Shape& a, const Shape& b);
    void add(const Shape& shape);
    void render(const Shape& shape) const;
    QRect deviceBounds(const Shape& shape) const;
    void settle() const;
    void redraw(const QRect& area) const;
    void drawThinArc(double cx, double cy, double r, double a0, double span, Color c) const;
    void erase(Color c);
    QPainter& painter() const;
    void finish() const;
    void touched();
    void setPen(Color c, int width) const;
    void setBrush(bool filled, Color c) const;
    bool drawThinLine(int x1, int y1, int x2, int y2, Color c) const;
    void fillPixels(int left, int top, int right, int bottom, Color c) const;
    uchar* pixelsToWrite() const;
    QPen devicePen(Color c, int width) const;
    bool stamp(const ShapeStamps::Key& key, QPoint anchor, const QRect& reach, Color pen, Color fill,
               const std::function<void(QPainter&, QPoint)>& draw) const;

    int m_pixelWidth;
    int m_pixelHeight;
    double m_zoom = 1.0;
    double m_scaleLeft = 0, m_scaleTop = 0, m_scaleWidth, m_scaleHeight;
    Color m_backColor{255, 255, 255};
    int m_drawWidth = 1;
    int m_fillStyle = 0;
    Color m_fillColor{0, 0, 0};

    mutable QImage m_image;
    mutable std::unique_ptr<QPainter> m_painter;
    // What the painter holds, so a run of shapes in one colour sets it once.
    mutable bool m_penKnown = false, m_brushKnown = false;
    mutable Color m_penColor, m_brushColor;
    mutable int m_penWidth = 0;
    mutable bool m_brushFilled = false;
    mutable ShapeStamps m_stamps; // wide-pen shapes at the current zoom
    std::vector<Shape> m_shapes; // drawn since the last erase
    // While a redraw is pending the image still shows these, on m_imageBack.
    mutable std::vector<Shape> m_onImage;
    // Of m_shapes as of the last settle(): reused for the shapes the next one
    // finds unchanged.
    mutable std::vector<QRect> m_bounds;
    mutable bool m_pending = false;
    bool m_deferred = false; // see deferDrawing()
    bool m_cut = false; // more than MaxShapes since the last erase
    mutable Color m_imageBack{255, 255, 255};
    mutable QRect m_clip;              // device pixels the drawing may change
    mutable uchar* m_pixels = nullptr; // the image's pixels while a redraw runs
    mutable DamageArea m_changedAreas; // since the last takeChanges()
    std::function<void()> m_changed;
    bool m_dirty = false;
    bool m_contrast; // drawn in high contrast (see HighContrast)
};

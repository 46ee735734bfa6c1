#pragma once
// A drawing surface shown on screen, and a container whose labels are placed
// in the surface's user scale units.

#include "platform/Container.h"
#include "platform/DrawingSurface.h"

#include <memory>

class PictureBox : public Control, public Container {
public:
    // A surface of the given size in twips, placed at (left, top) of its parent.
    PictureBox(Container& parent, double left, double top, double width, double height);
    ~PictureBox() override;

    DrawingSurface& surface() { return m_surface; }
    const DrawingSurface& surface() const { return m_surface; }

    QWidget* host() const override;
    double toPixelX(double x) const override { return m_surface.toPixelX(x); }
    double toPixelY(double y) const override { return m_surface.toPixelY(y); }
    double fromPixelX(double px) const override;
    double fromPixelY(double py) const override;
    double pixelsPerUnitX() const override;
    double pixelsPerUnitY() const override;
    void setZoom(double zoom) override;
    void zoomChanged(double zoom) override { setZoom(zoom); }

    void relayout() override;

private:
    class View;
    Container& m_parent;
    double m_left, m_top; // twips in the parent
    DrawingSurface m_surface;
    View* m_view;
};

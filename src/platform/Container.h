#pragma once
// Something controls are placed on: a window's inner area, a frame or a
// drawing surface. Each container has its own units (twips, or user scale
// units on a surface) and maps them to design pixels inside its widget; the
// zoom factor then scales design pixels to screen pixels.

#include <vector>

class QWidget;

// A control that must be placed again when its container moves or zooms.
class Control {
public:
    virtual ~Control() = default;
    virtual void relayout() = 0;
    // The container's zoom changed; a control that is itself a container
    // passes it on to its own controls.
    virtual void zoomChanged(double /*zoom*/) { relayout(); }
};

class Container {
public:
    virtual ~Container() = default;

    virtual QWidget* host() const = 0;

    // Container units to design pixels, and back.
    virtual double toPixelX(double units) const = 0;
    virtual double toPixelY(double units) const = 0;
    virtual double fromPixelX(double pixels) const = 0;
    virtual double fromPixelY(double pixels) const = 0;
    // Design pixels per unit of length, along x and along y.
    virtual double pixelsPerUnitX() const = 0;
    virtual double pixelsPerUnitY() const = 0;

    double zoom() const { return m_zoom; }
    virtual void setZoom(double zoom);

    void attach(Control* control);
    void detach(Control* control);

protected:
    void relayoutChildren();

private:
    double m_zoom = 1.0;
    std::vector<Control*> m_children;
};

// Containers laid out in twips (15 to a design pixel).
class TwipsContainer : public Container {
public:
    double toPixelX(double twips) const override { return twips / 15.0; }
    double toPixelY(double twips) const override { return twips / 15.0; }
    double fromPixelX(double pixels) const override { return pixels * 15.0; }
    double fromPixelY(double pixels) const override { return pixels * 15.0; }
    double pixelsPerUnitX() const override { return 1.0 / 15.0; }
    double pixelsPerUnitY() const override { return 1.0 / 15.0; }
};

// Design pixels to screen pixels at a zoom factor.
int zoomed(double designPixels, double zoom);

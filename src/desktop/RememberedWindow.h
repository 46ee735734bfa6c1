#pragma once
// What RememberedState needs of the main window to carry it over from one run
// to the next: the window, the stage's zoom or fit to the window, and the
// commands that change them or the animation speed (the speed itself lives in
// the event pump). The window that owns these commands implements it.

#include <QList>

class QAction;
class QMainWindow;

class RememberedWindow {
public:
    virtual QMainWindow* window() const = 0;

    virtual double zoom() const = 0;
    virtual void setZoom(double zoom) = 0;
    virtual void fitToWindow() = 0;

    // The checkable "fit" command; the commands that set a zoom; the
    // commands that change the speed.
    virtual QAction* fitAction() const = 0;
    virtual QList<QAction*> zoomActions() const = 0;
    virtual QList<QAction*> speedActions() const = 0;

protected:
    ~RememberedWindow() = default;
};

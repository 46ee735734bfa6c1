#pragma once
// What RememberedState needs of the main window to carry it over from one run
// to the next: the window, the stage's zoom or fit to the window, and the
// commands that change them or the animation speed (the speed itself lives in
// the event pump). The window that owns these commands implements it.

#include "platform/Frame.h"

#include <QList>
#include <QPair>
#include <QString>

class QAction;
class QActionGroup;
class QMainWindow;
class QRect;

class RememberedWindow {
public:
    virtual QMainWindow* window() const = 0;

    // The zoom shown now.
    virtual double zoom() const = 0;
    // The user's own choice of zoom or fit.
    virtual void setZoom(double zoom) = 0;
    virtual void fitToWindow() = 0;
    // What the user chose (Design while they chose nothing): a zoom that a
    // small window or full screen forces is not the user's.
    virtual Frame::Placing chosenPlacing() const = 0;
    // Full screen on or off, as the user's own command does it.
    virtual void setFullScreen(bool on) = 0;
    // The window's client geometry, kept from now on: inside the available
    // area with its frame, once the frame is known.
    virtual void setWindowGeometry(const QRect& client) = 0;

    // The checkable presentation mode (the stage alone, in full screen);
    // triggering it turns the mode on or off.
    virtual QAction* presentationAction() const = 0;

    // Checkable options remembered under a settings key each.
    virtual QList<QPair<QAction*, QString>> rememberedOptions() const = 0;
    // Choices among the checkable actions of a group, remembered under a
    // settings key each as the object name of the action checked.
    virtual QList<QPair<QActionGroup*, QString>> rememberedChoices() const = 0;
    // Says something to the user in passing (the status bar).
    virtual void tell(const QString& message) = 0;

    // The checkable "fit" command; the commands that set a zoom; the
    // commands that change the speed.
    virtual QAction* fitAction() const = 0;
    virtual QList<QAction*> zoomActions() const = 0;
    virtual QList<QAction*> speedActions() const = 0;

protected:
    ~RememberedWindow() = default;
};

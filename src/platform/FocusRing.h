#pragma once
// A ring that shows where the keyboard's focus is on a widget that draws its
// own picture (a scene, a diagram), which the style gives no focus frame:
// 3 pixels wide, dark blue, at least 3:1 against the white, grey and light
// grounds it is drawn on; high contrast's blue while "Contraste élevé" is on,
// a light blue on a dark desktop. It lies over the widget's edge, takes no mouse
// event, and shows only while the widget has the focus.

#include <QColor>
#include <QWidget>

class FocusRing : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 3;
    static const QColor Colour;

    // The ring of `target`, a child of it.
    static FocusRing* around(QWidget* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    explicit FocusRing(QWidget* target);
    void follow();

    QWidget* m_target;
};

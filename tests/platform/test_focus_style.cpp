// The focus ring of buttons and sliders, measured from their pixels: 2 pixels
// wide along the control's edge, at least 3:1 against the control's face and
// the window around it, on a light and a dark desktop; shown once the
// keyboard moves the focus, not after a click.
#include "platform/FocusStyle.h"
#include "Support.h"

#include "platform/HighContrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

Color colour(const QColor& c) { return Color(c.red(), c.green(), c.blue()); }

// Whether the control's outer `width` pixels, along all four edges, are the
// ring's colour (its corners aside, which a style may round).
bool ringAlongTheEdges(const QImage& image, const QColor& ring, int width)
{
    const int w = image.width(), h = image.height();
    for (int d = 0; d < width; ++d) {
        for (int x = 4; x < w - 4; ++x)
            if (image.pixelColor(x, d) != ring || image.pixelColor(x, h - 1 - d) != ring)
                return false;
        for (int y = 4; y < h - 4; ++y)
            if (image.pixelColor(d, y) != ring || image.pixelColor(w - 1 - d, y) != ring)
                return false;
    }
    return true;
}

// The colour just inside the ring, in the middle of the left edge.
QColor inside(const QImage& image, int width) { return image.pixelColor(width + 1, image.height() / 2); }

} // namespace

TEST(FocusStyle, ButtonsAndSlidersShowAWideRingOnceTheKeyboardMovesTheFocus)
{
    ASSERT_NE(qobject_cast<FocusStyle*>(QApplication::style()), nullptr) << "the suite runs with the program's style";
    for (const bool dark : {false, true}) {
        QWidget window;
        if (dark) {
            QPalette palette = window.palette();
            palette.setColor(QPalette::Window, QColor(45, 45, 45));
            palette.setColor(QPalette::Button, QColor(60, 60, 60));
            palette.setColor(QPalette::Base, QColor(30, 30, 30));
            palette.setColor(QPalette::Text, Qt::white);
            palette.setColor(QPalette::ButtonText, Qt::white);
            palette.setColor(QPalette::WindowText, Qt::white);
            window.setPalette(palette);
        }
        auto* layout = new QHBoxLayout(&window);
        auto* first = new QPushButton(QStringLiteral("Avant"));
        auto* push = new QPushButton(QStringLiteral("Interprétation"));
        auto* tool = new QToolButton;
        tool->setText(QStringLiteral("Lecture"));
        tool->setFocusPolicy(Qt::StrongFocus);
        auto* check = new QCheckBox(QStringLiteral("Hyperboles"));
        auto* slider = new QSlider(Qt::Horizontal);
        for (QWidget* w : std::initializer_list<QWidget*>{first, push, tool, check, slider})
            layout->addWidget(w);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const QColor ring = FocusStyle::colour(window.palette());
        const QColor ground = window.palette().color(QPalette::Window);
        EXPECT_GE(HighContrast::contrast(colour(ring), colour(ground)), 3.0) << (dark ? "dark" : "light");

        // A click gives the focus without the ring, as the desktop's style does.
        QTest::mouseClick(push, Qt::LeftButton);
        ASSERT_TRUE(push->hasFocus());
        EXPECT_FALSE(ringAlongTheEdges(push->grab().toImage(), ring, FocusStyle::Width));

        first->setFocus(Qt::MouseFocusReason);
        for (QWidget* control : std::initializer_list<QWidget*>{push, tool, check, slider}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), control) << control->metaObject()->className();
            const QImage image = control->grab().toImage();
            const std::string what = std::string(control->metaObject()->className()) + (dark ? ", dark" : ", light");
            EXPECT_TRUE(ringAlongTheEdges(image, ring, FocusStyle::Width)) << what;
            EXPECT_GE(HighContrast::contrast(colour(ring), colour(inside(image, FocusStyle::Width))), 3.0)
                << what << ": against the control's face " << colour(inside(image, FocusStyle::Width));
        }
        // The focus gone, so is the ring.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(ringAlongTheEdges(slider->grab().toImage(), ring, FocusStyle::Width));
    }
}

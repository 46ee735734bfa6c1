#include "shell/ClassroomScale.h"

#include "platform/Fonts.h"
#include "shell/ClassroomMenus.h"
#include "shell/MainForm.h"
#include "shell/PresentationMode.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

const QString Digits = QStringLiteral("0123456789");

// The font's pixel size at a zoom of 1.
double designPixels(const DesignFont& font)
{
    return font.points * 96.0 / 72.0;
}

// The rows of ink of `text` drawn in `font`.
int drawnHeight(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    QImage image(fm.horizontalAdvance(text) + 4, fm.height() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(2, 2 + fm.ascent(), text);
    }
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

ClassroomScale::ClassroomScale(MainForm& main)
    : m_main(main)
    , m_action(new QAction(tr("Grand affichage"), this))
{
    m_action->setCheckable(true);
    m_action->setToolTip(tr("En plein écran, les lectures des horloges et le commentaire à la taille d'une salle de "
                            "classe"));
    // In "Affichage", after "Mode présentation".
    QMenu* view = m_main.classroom->viewMenu();
    const QList<QAction*> items = view->actions();
    const qsizetype presentation = items.indexOf(m_main.presentation->action());
    view->insertAction(presentation >= 0 && presentation + 1 < items.size() ? items.at(presentation + 1) : nullptr,
                       m_action);

    connect(m_action, &QAction::toggled, this, [this] { update(); });
    connect(m_main.presentation->action(), &QAction::toggled, this, [this] { update(); });
    connect(m_main.classroom->fullScreenAction(), &QAction::toggled, this, [this] { update(); });
    // The stage's zoom changes with its size.
    m_main.MainFrame.host()->installEventFilter(this);
}

bool ClassroomScale::active() const
{
    return m_main.presentation->active() || (m_main.form.fullScreen() && m_action->isChecked());
}

bool ClassroomScale::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && !m_updating)
        update();
    return QObject::eventFilter(watched, event);
}

int ClassroomScale::readingDigitPixels(int screenHeight)
{
    return std::max(24, static_cast<int>(std::ceil(screenHeight * 32.0 / 1080.0)));
}

// Measured on the digits as drawn, which the font's hinting may make a pixel
// lower than its metrics say.
int ClassroomScale::fontPixelsForDigits(const DesignFont& font, int digits)
{
    QFont shown = Fonts::toQFont(font);
    int size = std::max(1, digits);
    for (; size < digits * 4; ++size) {
        shown.setPixelSize(size);
        if (drawnHeight(shown, Digits) >= digits)
            break;
    }
    return size;
}

int ClassroomScale::handWidthAt(double zoom)
{
    if (!(zoom > 0))
        return 1;
    return std::max(1, static_cast<int>(std::ceil(HandPixels / zoom - 1e-9)));
}

void ClassroomScale::update()
{
    const double zoom = m_main.MainFrame.zoom();
    double reading = 1.0, comment = 1.0;
    int hand = 1;
    int commentLeast = 0;
    if (active() && zoom > 0) {
        // The sizes are the screen's own pixels, what the class sees; the
        // fonts are sized in pixels of the window's scale.
        const QWidget* window = m_main.form.window();
        const QScreen* screen = window->screen();
        const double ratio = window->devicePixelRatioF();
        const int height = int(std::lround((screen ? screen->geometry().height() : 768) * ratio));
        const DesignFont& clock = m_main.lblTimer(0).Font();
        const int digits = int(std::ceil(readingDigitPixels(height) / ratio - 1e-9));
        reading = fontPixelsForDigits(clock, digits) / (designPixels(clock) * zoom);
        commentLeast = int(std::ceil(CommentPixels / ratio - 1e-9));
        comment = std::max(1.0, commentLeast / (designPixels(m_main.lblComments.Font()) * zoom));
        hand = handWidthAt(zoom * ratio);
    }
    m_readingScale = std::max(1.0, reading);
    m_commentScale = comment;
    m_handWidth = hand;
    m_updating = true;
    // The readings of the strip within its height.
    const double strip = m_main.pictLabels.surface().pixelHeight();
    for (int i = 0; i <= 4; ++i) {
        Label& label = m_main.lblTimer(i);
        label.setTextScale(m_readingScale, label.widget()->parentWidget() == m_main.pictLabels.host() ? strip : 0);
    }
    m_main.lblComments.setTextScale(m_commentScale);
    m_updating = false;
}

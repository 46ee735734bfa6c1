#include "shell/IntroductionForm.h"

#include "platform/DesignFont.h"
#include "platform/Fonts.h"
#include "platform/ScrollBarLook.h"
#include "platform/WindowLossWatch.h"
#include "shell/Introduction.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QTextBrowser>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const DesignFont IntroFont{QStringLiteral("Book Antiqua"), 12, true};

// The text's place in the window as designed (twips): 120 from the left and
// the top, 10335 x 6975 in an inner area of 10665 x 7275. When the window is
// resized the text keeps these margins and takes the rest.
constexpr int Left = 120 / 15, Top = 120 / 15, Width = 10335 / 15, Height = 6975 / 15;
constexpr int RightMargin = (10665 - 120 - 10335) / 15, BottomMargin = (7275 - 120 - 6975) / 15;

constexpr double ZoomStep = 1.25, MinZoom = 0.5, MaxZoom = 4.0;

} // namespace

IntroductionForm::IntroductionForm()
    : form(tr("Introduction"), 10665, 7275)
    , txtIntro(new QTextBrowser(form.host()))
{
    form.SetCentredAtStart(false); // the window system chooses where it opens
    WindowLossWatch::reopenAfterLoss(form.window()); // closed from outside, it opens again
    txtIntro->setFrameShape(QFrame::NoFrame);
    txtIntro->setOpenLinks(false);
    ScrollBarLook::distinctThumb(txtIntro);
    // A caret the keys move, as screen readers need to read the text line by line.
    txtIntro->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    txtIntro->setWordWrapMode(QTextOption::WordWrap);
    // The window's own colours, as a label has them.
    txtIntro->setBackgroundRole(QPalette::Window);
    txtIntro->viewport()->setBackgroundRole(QPalette::Window);
    txtIntro->document()->setDocumentMargin(0);
    txtIntro->setFont(Fonts::toQFont(IntroFont));
    txtIntro->viewport()->installEventFilter(this);
    form.host()->installEventFilter(this);
    place();

    QMainWindow* window = form.window();
    auto addShortcut = [window](const QList<QKeySequence>& keys, auto what) {
        auto* action = new QAction(window);
        action->setShortcuts(keys);
        QObject::connect(action, &QAction::triggered, window, what);
        window->addAction(action);
    };
    addShortcut({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}, [window] { window->close(); });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                [this] { zoomIn(); });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { zoomOut(); });
    addShortcut({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { resetZoom(); });
}

IntroductionForm::~IntroductionForm()
{
    form.host()->removeEventFilter(this);
    txtIntro->viewport()->removeEventFilter(this);
}

void IntroductionForm::Open()
{
    Introduction introduction;
    const QString text = introduction.TextIntro();
    if (Text() != text) {
        txtIntro->setPlainText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        // A screen reader announces the text by its title, its first line.
        txtIntro->setAccessibleName(text.section(QLatin1Char('\r'), 0, 0).simplified());
    }
    form.SetVisible(true);
}

QString IntroductionForm::Text() const
{
    return txtIntro->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

void IntroductionForm::zoomIn()
{
    setTextZoom(m_zoom * ZoomStep);
}

void IntroductionForm::zoomOut()
{
    setTextZoom(m_zoom / ZoomStep);
}

void IntroductionForm::resetZoom()
{
    setTextZoom(1.0);
}

void IntroductionForm::setTextZoom(double zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (std::abs(zoom - 1.0) < 1e-6)
        zoom = 1.0; // back to the design size exactly after steps up and down
    m_zoom = zoom;
    txtIntro->setFont(Fonts::toQFont(IntroFont, zoom));
}

// The design's place and size while the window holds them (its borders may
// take a few pixels of the design's margins); larger with a larger window,
// keeping the margins; smaller with a smaller one, where the text scrolls.
void IntroductionForm::place()
{
    const QWidget* area = form.host();
    const int width = std::max(area->width() - Left - RightMargin, std::min(Width, area->width() - Left - 2));
    const int height = std::max(area->height() - Top - BottomMargin, std::min(Height, area->height() - Top - 2));
    txtIntro->setGeometry(Left, Top, std::max(1, width), std::max(1, height));
}

bool IntroductionForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form.host() && event->type() == QEvent::Resize)
        place();
    if (watched == txtIntro->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "platform/Label.h"

#include "platform/HighContrast.h"

#include "platform/Fonts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 2; // design pixels left and right of an auto-sized caption

QString displayText(const QString& caption)
{
    QString text = caption;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The label's widget. Enlarged (Label::setTextScale), it writes its caption
// itself on a baseline of its own, each line so placed in the line's height
// that the ink keeps two pixels clear of the box; otherwise as QLabel does.
class CaptionLabel : public QLabel {
public:
    using QLabel::QLabel;

    // The first line's baseline from the top and the distance between lines,
    // in pixels; a baseline below 0 leaves the writing to QLabel.
    void setBaseline(int baseline, int lineSpacing)
    {
        if (baseline == m_baseline && lineSpacing == m_lineSpacing)
            return;
        m_baseline = baseline;
        m_lineSpacing = lineSpacing;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (m_baseline < 0) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        const QRect box = contentsRect();
        int y = box.top() + m_baseline;
        for (const QString& line : text().split(QLatin1Char('\n'))) {
            const int width = fm.horizontalAdvance(line);
            const int x = (alignment() & Qt::AlignHCenter) ? box.left() + (box.width() - width) / 2
                                                            : box.left() + std::max(0, indent());
            painter.drawText(x, y, line);
            y += m_lineSpacing;
        }
    }

public:
    // Called when the palette around the label changes (a dark desktop).
    std::function<void()> paletteChanged;

protected:
    // The window's palette is watched (the label's own roles hide a change
    // of them from it), and the application's.
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
            tellPalette();
    }
    void showEvent(QShowEvent* event) override
    {
        QLabel::showEvent(event);
        if (window() != m_watched) {
            if (m_watched)
                m_watched->removeEventFilter(this);
            m_watched = window();
            m_watched->installEventFilter(this);
            tellPalette();
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::PaletteChange)
            tellPalette();
        return QLabel::eventFilter(watched, event);
    }

private:
    void tellPalette()
    {
        if (!paletteChanged || m_settingPalette)
            return;
        m_settingPalette = true;
        paletteChanged();
        m_settingPalette = false;
    }

    int m_baseline = -1;
    int m_lineSpacing = 0;
    bool m_settingPalette = false;
    QPointer<QWidget> m_watched;
};

// How far a line's ink reaches above and below its baseline, as drawn (the
// font's hinting may take a glyph a pixel past its metrics).
struct InkRows {
    bool found = false;
    int aboveBaseline = 0, belowBaseline = 0; // rows of ink on either side
};

InkRows inkRows(const QFont& font, const QString& line)
{
    const QFontMetrics fm(font);
    constexpr int Pad = 4;
    QImage image(std::max(1, fm.horizontalAdvance(line)) + 2 * Pad, fm.height() + 2 * Pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(Pad, Pad + fm.ascent(), line);
    }
    InkRows ink;
    const int baseline = Pad + fm.ascent();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) < 250) {
                if (!ink.found)
                    ink.aboveBaseline = baseline - y;
                ink.found = true;
                ink.belowBaseline = y + 1 - baseline;
                break;
            }
        }
    }
    return ink;
}

} // namespace

Label::Label(Container& container)
    : m_container(container)
    , m_widget(new CaptionLabel(container.host()))
{
    m_widget->setTextFormat(Qt::PlainText);
    m_widget->setAutoFillBackground(true);
    m_widget->setMargin(0);
    m_widget->setIndent(0);
    m_widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_container.attach(this);
    SetFont(m_font);
    SetBackColor(m_backColor);
    QObject::connect(HighContrast::notifier(), &HighContrast::changed, m_widget, [this] { SetBackColor(m_backColor); });
    m_widget->setVisible(m_visible);
}

Label::~Label()
{
    // Detached first, so the container no longer holds this label once its widget is gone.
    m_container.detach(this);
    delete m_widget;
}

void Label::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_widget->setText(displayText(caption));
    if (m_autoSize)
        fit();
    else
        shrinkToBox();
    updateAccessibleName();
}

void Label::SetAccessibleNaming(std::function<QString(const QString&)> naming)
{
    m_naming = std::move(naming);
    updateAccessibleName();
}

void Label::updateAccessibleName()
{
    // Runs of white space collapse and the ends are trimmed, so "Time\r  now" is announced as
    // "Time now".
    const QString clean = QString(m_caption).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
    m_widget->setAccessibleName(m_naming ? m_naming(clean) : clean);
}

void Label::SetVisible(bool visible)
{
    m_visible = visible;
    m_widget->setVisible(visible);
}

double Label::Left() const
{
    return m_container.fromPixelX(m_x);
}

void Label::SetLeft(double left)
{
    // Converted with the container's scale at this moment; a later change of scale alters what
    // Left returns, not where the label stands.
    m_x = m_container.toPixelX(left);
    relayout();
}

double Label::Top() const
{
    return m_container.fromPixelY(m_y);
}

void Label::SetTop(double top)
{
    m_y = m_container.toPixelY(top);
    relayout();
}

double Label::Width() const
{
    // A width is a distance, so it is divided by the scale factor alone; fromPixelX would add the
    // origin of the scale.
    return m_width / m_container.pixelsPerUnitX();
}

double Label::Height() const
{
    return m_height / m_container.pixelsPerUnitY();
}

void Label::SetSize(double width, double height)
{
    m_width = width * m_container.pixelsPerUnitX();
    m_height = height * m_container.pixelsPerUnitY();
    if (m_autoSize)
        fit();
    else
        shrinkToBox();
    relayout();
}

void Label::SetBackColor(Color color)
{
    m_backColor = color;
    QPalette pal = m_widget->palette();
    // In high contrast the ground is light, or black with white writing;
    // following a dark desktop, the ground dark and the writing light.
    const Color ground = HighContrast::ground(color);
    QColor shownGround = QColor::fromRgb(ground.argb());
    QColor writing = HighContrast::on() && ground == HighContrast::Black ? Qt::white : Qt::black;
    if (m_followsDesktop && !HighContrast::on() && HighContrast::darkDesktop(m_widget->window())) {
        shownGround = HighContrast::darkGround(shownGround);
        writing = HighContrast::darkPen(writing);
    }
    pal.setColor(QPalette::Window, shownGround);
    pal.setColor(QPalette::WindowText, writing);
    m_widget->setPalette(pal);
}

void Label::SetFollowsDesktop(bool follows)
{
    m_followsDesktop = follows;
    static_cast<CaptionLabel*>(m_widget)->paletteChanged = follows ? std::function<void()>([this] {
        SetBackColor(m_backColor);
    })
                                                                     : std::function<void()>();
    SetBackColor(m_backColor);
}

void Label::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    m_widget->setWordWrap(!autoSize);
    m_widget->setIndent(autoSize ? Margin : 0); // the caption stands clear of the left edge
    if (autoSize)
        fit();
}

void Label::SetCentred(bool centred)
{
    m_centred = centred;
    m_widget->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
}

void Label::SetBorder(bool singleLine)
{
    m_border = singleLine;
    m_widget->setFrameStyle(singleLine ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    m_widget->setLineWidth(1);
    if (m_autoSize)
        fit();
}

void Label::SetFont(const DesignFont& font)
{
    m_font = font;
    applyFont();
}

// The design font at the zoom and text scale of the moment, and the label
// sized to it.
void Label::applyFont()
{
    m_fontZoom = m_container.zoom() * m_textScale;
    m_widget->setFont(Fonts::toQFont(m_font, m_fontZoom));
    if (m_autoSize)
        fit();
    else
        shrinkToBox();
}

void Label::SetOpaque(bool opaque)
{
    m_opaque = opaque;
    m_widget->setAutoFillBackground(opaque);
}

void Label::setTextScale(double scale, double tallest)
{
    scale = std::max(1.0, scale);
    if (scale == m_textScale && tallest == m_tallest)
        return;
    m_textScale = scale;
    m_tallest = tallest;
    applyFont();
    relayout();
}

// Takes the size of the caption, measured in the design font, keeping the
// place. Enlarged, measured in the font shown, so that its box holds it at
// the zoom of the moment; the line then keeps two pixels above and below the
// caption's ink and no more (the font's room for accents and descenders it
// does not have), and the font steps down to the design's where the box
// would be taller than the label may be.
void Label::fit()
{
    const QStringList lines = m_caption.split(QLatin1Char('\r'));
    const int lineCount = static_cast<int>(lines.size());
    const int frame = m_border ? 2 : 0;
    auto* caption = static_cast<CaptionLabel*>(m_widget);
    if (m_textScale == 1.0) {
        const QFontMetrics fm(Fonts::toQFont(m_font, 1.0));
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        caption->setBaseline(-1, 0);
        m_width = width + 2 * Margin + frame;
        m_height = lineCount * fm.height() + frame;
        relayout();
        return;
    }
    const double z = m_container.zoom();
    QFont font = Fonts::toQFont(m_font, z * m_textScale);
    const int least = Fonts::toQFont(m_font, z).pixelSize();
    int width = 0, height = 0;
    for (;;) {
        const QFontMetrics fm(font);
        width = 0;
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        const InkRows first = inkRows(font, lines.first()), last = inkRows(font, lines.last());
        const int up = first.found ? first.aboveBaseline + 2 : fm.ascent();
        const int down = last.found ? last.belowBaseline + 2 : fm.descent();
        height = up + (lineCount - 1) * fm.lineSpacing() + down;
        if (m_tallest > 0 && height + frame > zoomed(m_tallest, z) && font.pixelSize() > least) {
            font.setPixelSize(font.pixelSize() - 1);
            continue;
        }
        caption->setBaseline(up, fm.lineSpacing());
        break;
    }
    if (font != m_widget->font())
        m_widget->setFont(font);
    m_width = std::ceil(width / z) + 2 * Margin + frame;
    m_height = std::ceil(height / z) + frame;
    relayout();
}

// A fixed-size label whose wrapped caption would run past its bottom edge
// takes a slightly smaller font, so no line of the text is cut off: the free
// fonts that stand in for the design ones set their lines further apart.
void Label::shrinkToBox()
{
    if (m_autoSize)
        return;
    const double z = m_container.zoom();
    QFont font = Fonts::toQFont(m_font, z * m_textScale);
    const int designSize = Fonts::toQFont(m_font, z).pixelSize();
    const int frame = m_border ? 2 : 0;
    const QRect box(0, 0, std::max(1, zoomed(m_width, z) - frame), std::max(1, zoomed(m_height, z) - frame));
    const QString text = displayText(m_caption);
    // Down to half the design's size at most, where a small zoom leaves the
    // lines too little room.
    for (int size = font.pixelSize(); size > designSize / 2; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text).height()
            <= box.height())
            break;
    }
    if (font != m_widget->font())
        m_widget->setFont(font);
}

void Label::relayout()
{
    const double z = m_container.zoom();
    if (z * m_textScale != m_fontZoom) {
        m_fontZoom = z * m_textScale;
        m_widget->setFont(Fonts::toQFont(m_font, m_fontZoom));
        if (m_autoSize && m_textScale != 1.0) {
            fit(); // measured again in the new font; places the label
            return;
        }
        shrinkToBox();
    }
    int x = zoomed(m_x, z);
    const int width = std::max(0, zoomed(m_width, z));
    if (m_textScale != 1.0 && m_autoSize && m_widget->parentWidget())
        x = std::max(0, std::min(x, m_widget->parentWidget()->width() - width));
    m_widget->setGeometry(x, zoomed(m_y, z), width, std::max(0, zoomed(m_height, z)));
}

/*
 * Wraps a QLabel whose place and size are held in design pixels, converted from container units
 * when set and multiplied by the zoom only when the widget is laid out. Setters store their value
 * and push it to the widget. A change of caption, font or size then takes one of two paths: an
 * auto-sized label measures its text and replaces its own size, while a fixed-size one keeps its
 * box and may reduce its font. The container is held by reference and must outlive the label.
 */
#include "platform/Label.h"

#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int Margin = 2; // design pixels left and right of an auto-sized caption

QString displayText(const QString& caption)
{
    QString text = caption;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

Label::Label(Container& container)
    : m_container(container)
    , m_widget(new QLabel(container.host()))
{
    m_widget->setTextFormat(Qt::PlainText);
    m_widget->setAutoFillBackground(true);
    m_widget->setMargin(0);
    m_widget->setIndent(0);
    m_widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_container.attach(this);
    SetFont(m_font);
    SetBackColor(m_backColor);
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
    pal.setColor(QPalette::Window, QColor::fromRgb(color.argb()));
    pal.setColor(QPalette::WindowText, Qt::black);
    m_widget->setPalette(pal);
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
    // Recorded before fit() runs, so the relayout() it calls finds the zoom unchanged and does not
    // set the font again.
    m_fontZoom = m_container.zoom();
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

// Takes the size of the caption, measured in the design font, keeping the place.
void Label::fit()
{
    // Measured at zoom 1 because the stored size is in design pixels. With a border, two lines, a
    // widest line of 50 and a line height of 16, the label becomes 56 by 34. An empty caption
    // still counts as one line.
    const QFontMetrics fm(Fonts::toQFont(m_font, 1.0));
    const QStringList lines = m_caption.split(QLatin1Char('\r'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const int frame = m_border ? 2 : 0;
    m_width = width + 2 * Margin + frame;
    m_height = static_cast<int>(lines.size()) * fm.height() + frame;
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
    QFont font = Fonts::toQFont(m_font, z);
    const int designSize = font.pixelSize();
    const int frame = m_border ? 2 : 0;
    // The border stays one pixel wide at every zoom, so it is taken off after zooming; the minimum
    // of 1 keeps the box from being empty or negative.
    const QRect box(0, 0, std::max(1, zoomed(m_width, z) - frame), std::max(1, zoomed(m_height, z) - frame));
    const QString text = displayText(m_caption);
    // From 16 pixels the sizes tried are 16, 15, 14 and 13; if none fits, the font stays at 13 and
    // the text may still overrun.
    for (int size = designSize; size > designSize * 3 / 4; --size) {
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
    // The design size is not measured again on a zoom change. An auto-sized label just takes the
    // zoomed font, since shrinkToBox() returns at once for it; a fixed one is fitted anew from the
    // full design font, so an earlier reduction does not carry over.
    if (z != m_fontZoom) {
        m_fontZoom = z;
        m_widget->setFont(Fonts::toQFont(m_font, z));
        shrinkToBox();
    }
    m_widget->setGeometry(zoomed(m_x, z), zoomed(m_y, z), std::max(0, zoomed(m_width, z)),
                          std::max(0, zoomed(m_height, z)));
}

/*
 * Asking for a text, whole or elided, first goes through useFont, which empties both tables when
 * the font changes or when MostKept texts are held; a text not found is then laid out and kept.
 * draw uses the ascent of the last font asked for, so a text must be drawn before one in another
 * font is requested.
 */
#include "labwindow/LabTextCache.h"

#include <QFontMetricsF>
#include <QPainter>

void LabTextCache::useFont(const QFont& font)
{
    if (!m_font || *m_font != font) {
        m_texts.clear();
        m_elided.clear();
        m_font = font;
        m_ascent = QFontMetricsF(font).ascent();
    } else if (kept() >= MostKept) {
        m_texts.clear();
        m_elided.clear();
    }
}

namespace {
QStaticText laidOut(const QString& text, const QFont& font)
{
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    return laid;
}
} // namespace

const QStaticText& LabTextCache::text(const QString& text, const QFont& font)
{
    useFont(font);
    auto it = m_texts.find(text);
    if (it == m_texts.end())
        it = m_texts.insert(text, laidOut(text, font));
    return *it;
}

const QStaticText& LabTextCache::elided(const QString& text, const QFont& font, double width)
{
    useFont(font);
    // The width holds no line feed, so the first one in the key ends it and the same text cut to
    // two widths has two entries.
    const QString key = QString::number(width) + QLatin1Char('\n') + text;
    auto it = m_elided.find(key);
    if (it == m_elided.end())
        it = m_elided.insert(key, laidOut(QFontMetricsF(font).elidedText(text, Qt::ElideRight, width), font));
    return *it;
}

void LabTextCache::draw(QPainter& painter, QPointF baseline, const QStaticText& text) const
{
    // A static text is placed by its top-left corner: a baseline at 50 with an ascent of 12 gives
    // a top at 38.
    painter.drawStaticText(baseline - QPointF(0, m_ascent), text);
}

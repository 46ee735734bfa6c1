/*
 * Measures and writes short numbers from tables built for one font at a time. Each public method
 * first calls useFont(), which rebuilds the tables when the font differs, and lay() then turns the
 * text into glyphs and positions. lay() does not check its characters, so a text must have passed
 * holds() in the same font before width() or draw().
 */
#include "labwindow/LabNumberRun.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

void LabNumberRun::useFont(const QFont& font)
{
    // Rebuilding measures every pair, 18 × 18 = 324 texts when all the characters are held, so an
    // unchanged font returns at once.
    if (m_font && *m_font == font)
        return;
    m_font = font;
    m_raw = QRawFont::fromFont(font);
    // Digits, the signs and separators of both languages, and the spaces
    // that group thousands.
    m_chars = QStringLiteral("0123456789,.-+\u2212 \u00a0\u202f");
    const QFontMetricsF metrics(font);
    QString held;
    m_glyphs.clear();
    m_alone.clear();
    for (const QChar c : m_chars) {
        const QList<quint32> glyph = m_raw.glyphIndexesForString(QString(c));
        // A character the font lacks (drawn from another font) is not held.
        if (glyph.size() != 1 || glyph[0] == 0)
            continue;
        held += c;
        m_glyphs.push_back(glyph[0]);
        m_alone.push_back(metrics.horizontalAdvance(c));
    }
    m_chars = held;
    const int h = int(m_chars.size());
    // If "17" advances 15 and "7" alone 8, the entry for "1" before "7" is 7.
    m_pairs.assign(std::size_t(h * h), 0);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < h; ++j)
            m_pairs[std::size_t(i * h + j)] =
                metrics.horizontalAdvance(QString(m_chars[i]) + m_chars[j]) - m_alone[std::size_t(j)];
}

bool LabNumberRun::holds(const QString& text, const QFont& font)
{
    useFont(font);
    if (text.isEmpty() || !m_raw.isValid())
        return false;
    for (const QChar c : text)
        if (slot(c) < 0)
            return false;
    return true;
}

double LabNumberRun::width(const QString& text, const QFont& font)
{
    useFont(font);
    return lay(text);
}

double LabNumberRun::draw(QPainter& painter, QPointF baseline, const QString& text)
{
    useFont(painter.font());
    const double advance = lay(text);
    QGlyphRun run;
    run.setRawFont(m_raw);
    // setRawData does not copy: both vectors must stay untouched until the run is drawn.
    run.setRawData(m_runGlyphs.data(), m_runPositions.data(), int(m_runGlyphs.size()));
    painter.drawGlyphRun(baseline, run);
    return advance;
}

// Each glyph's place after the advances of the pairs before it; returns the
// advance of the whole.
double LabNumberRun::lay(const QString& text)
{
    const int h = int(m_chars.size());
    m_runGlyphs.clear();
    m_runPositions.clear();
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int here = slot(text[i]);
        m_runGlyphs.push_back(m_glyphs[std::size_t(here)]);
        m_runPositions.push_back(QPointF(x, 0));
        // In "1,5" the first two advances come from pairs, the last from the glyph alone.
        x += i + 1 < text.size() ? m_pairs[std::size_t(here * h + slot(text[i + 1]))] : m_alone[std::size_t(here)];
    }
    return x;
}

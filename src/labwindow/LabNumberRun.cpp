#include "labwindow/LabNumberRun.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

void LabNumberRun::useFont(const QFont& font)
{
    if (m_font && *m_font == font)
        return;
    m_font = font;
    m_raw = QRawFont::fromFont(font);
    // Digits, the signs and separators of both languages, and the spaces
    // that group thousands.
    m_chars = QStringLiteral("0123456789,.-+\u2212 \u00a0\u202f");
    const QFontMetricsF metrics(font);
    const int n = int(m_chars.size());
    m_glyphs.assign(std::size_t(n), 0);
    m_alone.assign(std::size_t(n), 0);
    m_pairs.assign(std::size_t(n * n), 0);
    QString held;
    for (int i = 0; i < n; ++i) {
        const QList<quint32> glyph = m_raw.glyphIndexesForString(QString(m_chars[i]));
        // A character the font lacks (drawn from another font) is not held.
        if (glyph.size() != 1 || glyph[0] == 0)
            continue;
        held += m_chars[i];
    }
    m_chars = held;
    const int h = int(m_chars.size());
    for (int i = 0; i < h; ++i) {
        m_glyphs[std::size_t(i)] = m_raw.glyphIndexesForString(QString(m_chars[i])).value(0);
        m_alone[std::size_t(i)] = metrics.horizontalAdvance(m_chars[i]);
    }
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
    const int h = int(m_chars.size());
    double x = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        x += m_pairs[std::size_t(slot(text[i]) * h + slot(text[i + 1]))];
    return text.isEmpty() ? 0 : x + m_alone[std::size_t(slot(text.back()))];
}

void LabNumberRun::draw(QPainter& painter, QPointF baseline, const QString& text)
{
    useFont(painter.font());
    const int h = int(m_chars.size());
    m_runGlyphs.clear();
    m_runPositions.clear();
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int here = slot(text[i]);
        m_runGlyphs.push_back(m_glyphs[std::size_t(here)]);
        m_runPositions.push_back(QPointF(x, 0));
        if (i + 1 < text.size())
            x += m_pairs[std::size_t(here * h + slot(text[i + 1]))];
    }
    QGlyphRun run;
    run.setRawFont(m_raw);
    run.setRawData(m_runGlyphs.data(), m_runPositions.data(), int(m_runGlyphs.size()));
    painter.drawGlyphRun(baseline, run);
}

#pragma once
// Numbers written glyph by glyph, never laid out: a clock's reading changes
// at every frame, and laying out each new text costs more than writing it.
// For each font a small table is made once: the glyph of every character a
// number uses (digits, signs, separators, spaces) and the advance of every
// pair of them, kerning included, so that a number's glyphs land where
// QPainter::drawText puts them.

#include <QFont>
#include <QRawFont>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

class LabNumberRun {
public:
    // Whether every character of `text` is one the table holds (only such
    // texts may be measured or written).
    bool holds(const QString& text, const QFont& font);
    // The advance of `text`, as QFontMetricsF::horizontalAdvance gives it.
    double width(const QString& text, const QFont& font);
    // Writes `text` with its baseline's left end at `baseline`, in the
    // painter's font and pen; returns its advance, as width() gives it.
    double draw(QPainter& painter, QPointF baseline, const QString& text);

private:
    void useFont(const QFont& font);
    double lay(const QString& text);
    int slot(QChar c) const { return int(m_chars.indexOf(c)); }

    std::optional<QFont> m_font;
    QRawFont m_raw;
    QString m_chars; // the characters held, in the order of the tables
    std::vector<quint32> m_glyphs; // each character's glyph
    std::vector<double> m_alone; // each character's advance
    std::vector<double> m_pairs; // [first * n + second]: the first's advance before the second
    // The last text laid, kept between calls to spare allocations.
    std::vector<quint32> m_runGlyphs;
    std::vector<QPointF> m_runPositions;
};

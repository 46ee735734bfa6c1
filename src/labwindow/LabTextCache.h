#pragma once
// Short texts a view writes frame after frame (a clock's name and reading,
// the observer's time) laid out once: each is kept as a QStaticText for the
// font it was laid out in, so that writing it again neither shapes nor
// measures it. Readings come and go as the time moves: when too many are
// kept they are all dropped and laid out afresh.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <optional>

class QPainter;

class LabTextCache {
public:
    static constexpr int MostKept = 2000;

    // The text laid out in the font; size().width() is its advance. The
    // reference holds until the next call (which may drop every text).
    const QStaticText& text(const QString& text, const QFont& font);
    // The text cut with "…" to fit `width` pixels, laid out.
    const QStaticText& elided(const QString& text, const QFont& font, double width);
    // Writes it with its baseline's left end at `baseline`, as
    // QPainter::drawText(QPointF, QString) writes it.
    void draw(QPainter& painter, QPointF baseline, const QStaticText& text) const;
    int kept() const { return int(m_texts.size() + m_elided.size()); }

private:
    void useFont(const QFont& font);

    std::optional<QFont> m_font; // the texts' font
    double m_ascent = 0;
    QHash<QString, QStaticText> m_texts;
    QHash<QString, QStaticText> m_elided; // by the whole text and the width
};

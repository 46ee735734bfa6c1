#pragma once
// A worksheet's numbers as a class reads them: at most the chosen number of
// decimals (trailing zeros left out), or an exact fraction with a small
// denominator (4/3, 10/3) when asked, in the sheet's language (a decimal
// comma in French). Numbers inside a text ("5 s", "Étape 2", "-1,666667")
// are written again so; the rest of the text is kept.

#include <QLocale>
#include <QString>

#include <optional>

namespace worksheet {

class NumberFormat {
public:
    // `language` is "fr" or "en"; decimals are held to 0..6.
    explicit NumberFormat(const QString& language, int decimals = 2, bool fractions = false);

    QString number(double value) const;
    // Every number in `text` written as number() does.
    QString text(const QString& text) const;
    // The first number in `text`, as the sheet's language writes it.
    std::optional<double> firstNumber(const QString& text) const;
    // Every number in `text`, as they are written there.
    QStringList numbers(const QString& text) const;
    // What a picture's label asks: its numbers with their signs, whatever
    // their language, made "…" ("A -5 s" asks "A … s"); and whether it
    // holds any.
    static QString asked(const QString& text);
    static bool holdsNumber(const QString& text);

    static constexpr int MostDecimals = 6;
    static constexpr int LargestDenominator = 12;

private:
    QLocale m_locale;
    int m_decimals;
    bool m_fractions;
};

} // namespace worksheet

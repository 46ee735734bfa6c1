// Formulas over a scenario's quantities: their values, and for any text a
// message that says what is wrong, within the caps on length and depth.
#include "laboratory/Formula.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace laboratory;

namespace {

Formula::Names quantities()
{
    Formula::Names names;
    names.quantity = [](const QString& name) -> std::optional<double> {
        if (name == QLatin1String("v"))
            return 0.6;
        if (name == QLatin1String("d"))
            return 4;
        return std::nullopt;
    };
    names.known = QStringList{QStringLiteral("v"), QStringLiteral("d")};
    return names;
}

} // namespace

TEST(Formula, ValuesOfTheFormsTheScenariosUse)
{
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"v", 0.6},
        {"-v", -0.6},
        {"d / v", 4 / 0.6},
        {"2 * d / v", 2 * 4 / 0.6},
        {"-(d + 2) * 3", -18},
        {"1 - 2 - 3", -4},       // left to right
        {"8 / 4 / 2", 1},        // left to right
        {"2 + 3 * 4", 14},       // products first
        {"--v", 0.6},
        {"5 * sqrt(1 - v * v)", 4},
        {"gamma(v)", 1.25},
        {"1.5e2 + .5", 150.5},
        {"  d\t", 4},
    };
    for (const auto& row : rows) {
        const FormulaResult result = Formula::evaluate(QString::fromUtf8(row.text), quantities());
        ASSERT_TRUE(result.ok()) << row.text << ": " << result.error.toStdString();
        EXPECT_NEAR(*result.value, row.value, 1e-12) << row.text;
    }
}

TEST(Formula, EveryFaultIsAMessageThatNamesIt)
{
    const QString deep = QString(Formula::maxDepth + 1, QLatin1Char('(')) + QLatin1Char('1')
        + QString(Formula::maxDepth + 1, QLatin1Char(')'));
    const struct {
        QString text;
        const char* says;
    } rows[] = {
        {QStringLiteral("w / v"), "« w » n'est pas une grandeur du scénario (v, d)"},
        {QStringLiteral("v +"), "s'arrête avant sa fin"},
        {QStringLiteral("(v"), "« ) » attendu à la fin"},
        {QStringLiteral("v d"), "« d » inattendu"},
        {QStringLiteral("v ^ 2"), "« ^ » inattendu"},
        {QStringLiteral("1.2.3"), "« 1.2.3 » n'est pas un nombre"},
        {QStringLiteral("d / (v - v)"), "ne donne pas un nombre fini"},
        {QStringLiteral("sqrt(-d)"), "ne donne pas un nombre fini"},
        {QStringLiteral("cos(v)"), "« cos » n'est pas une fonction"},
        {QStringLiteral("tau(terre, reunion)"), "n'a de sens que dans un commentaire"},
        {QStringLiteral(""), "la formule est vide"},
        {deep, "parenthèses les unes dans les autres"},
        {QString(Formula::maxCharacters + 1, QLatin1Char('1')), "plus que les 200 permis"},
    };
    for (const auto& row : rows) {
        const FormulaResult result = Formula::evaluate(row.text, quantities());
        EXPECT_FALSE(result.ok()) << row.text.left(40).toStdString();
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(row.says)))
            << row.text.left(40).toStdString() << ": " << result.error.toStdString();
    }
    // A scenario with no quantity says so.
    EXPECT_TRUE(Formula::evaluate(QStringLiteral("v"), {}).error.contains(QStringLiteral("qui n'en a pas")));
}

// Braces in a text hold formulas; a brace left open is a fault.
TEST(Formula, TextWithFormulasBetweenBraces)
{
    const auto write = [](std::optional<double> value) {
        return value ? QString::number(*value) : QStringLiteral("?");
    };
    QString error;
    EXPECT_EQ(Formula::fill(QStringLiteral("à {v} c, {d/v} ans } fin"), quantities(), write, &error),
              QStringLiteral("à 0.6 c, 6.66667 ans } fin"));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(Formula::fill(QStringLiteral("à {v c"), quantities(), write, &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("n'est pas fermée"))) << error.toStdString();
    error.clear();
    EXPECT_TRUE(Formula::fill(QStringLiteral("{x}"), quantities(), write, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(Formula, QuantityNames)
{
    for (const char* good : {"v", "d", "L_barn", "v2", "Lp"})
        EXPECT_TRUE(Formula::validName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "2v", "_v", "a-b", "sqrt", "gamma", "t", "x", "tau", "v w"})
        EXPECT_FALSE(Formula::validName(QString::fromUtf8(bad))) << bad;
}

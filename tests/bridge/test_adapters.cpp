// The adapters between the standard C++ models and Qt: a number written in a
// locale's style is what that locale writes, whichever the locale; texts and
// geometry come back as they went.
#include "bridge/Adapters.h"
#include "bridge/QtLabelPlacer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What the diagram wrote before its numbers were the models' own.
QString byQt(double value, const QLocale& locale, int decimals)
{
    while (decimals > 0 && std::abs(value) * std::pow(10.0, decimals) >= 1e15)
        --decimals;
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0;
    return locale.toString(rounded, 'f', QLocale::FloatingPointShortest);
}

} // namespace

TEST(Adapters, NumbersAreWrittenAsTheLocaleWritesThem)
{
    QLocale grouped(QLocale::English);
    QLocale ungrouped(QLocale::French);
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    const QLocale locales[] = {QLocale::c(),
                               QLocale(QLocale::French, QLocale::France),
                               QLocale(QLocale::French, QLocale::Switzerland),
                               QLocale(QLocale::French, QLocale::Canada),
                               QLocale(QLocale::English, QLocale::UnitedKingdom),
                               QLocale(QLocale::Spanish, QLocale::Spain), // "1000" ungrouped, "10.000"
                               QLocale(QLocale::Hindi, QLocale::India),   // "12,34,567"
                               QLocale(QLocale::Swedish, QLocale::Sweden), // a minus sign of its own
                               grouped,
                               ungrouped};
    const double values[] = {0, -0.0001, 1, -1.5, 999.9996, 1000, 10000, -12345.678, 1234567.891, 1e12 + 0.25,
                             0.000123, 1e15, -9.87654321e8};
    for (const QLocale& locale : locales)
        for (double value : values)
            for (int decimals : {0, 1, 3, 6})
                EXPECT_EQ(bridge::numberText(value, locale, decimals), byQt(value, locale, decimals))
                    << locale.name().toStdString() << " " << value << " " << decimals;
}

TEST(Adapters, TextsAndGeometryComeBackAsTheyWent)
{
    const QString text = QStringLiteral("Référentiel « 2 » — τ ≈ 1,5 s 😀");
    EXPECT_EQ(bridge::toQString(bridge::fromQString(text)), text);
    EXPECT_EQ(bridge::fromQString(text), "R\xc3\xa9" "f\xc3\xa9rentiel \xc2\xab 2 \xc2\xbb \xe2\x80\x94 \xcf\x84 \xe2\x89\x88 1,5 s "
                                         "\xf0\x9f\x98\x80");
    const QStringList list{QStringLiteral("a"), QString(), QStringLiteral("é")};
    EXPECT_EQ(bridge::toQStringList(bridge::fromQStringList(list)), list);
    const QRectF box(0.1, -2.5, 3.25, 1e-9);
    EXPECT_EQ(bridge::toQRectF(bridge::fromQRectF(box)), box);
    EXPECT_EQ(bridge::toQRectF(bridge::fromQRectF(box)).width(), box.width());
    const QLineF line(QPointF(1, 2), QPointF(-3, 4.5));
    EXPECT_EQ(bridge::toQLineF(bridge::fromQLineF(line)), line);
}

TEST(Adapters, ThePlacerInQtGeometryPlacesAsTheModelDoes)
{
    bridge::QtLabelPlacer qt(QRectF(0, 0, 400, 300));
    spacetime::LabelPlacer model({0, 0, 400, 300});
    qt.addClearLine(QLineF(0, 140, 400, 140));
    model.addClearLine({{0, 140}, {400, 140}});
    for (int i = 0; i < 12; ++i) {
        const auto a = qt.place(QSizeF(80, 14), {QPointF(200, 150)});
        const auto b = model.place({80, 14}, {{200, 150}});
        EXPECT_EQ(a.box, bridge::toQRectF(b.box)) << i;
        EXPECT_EQ(a.leader, b.leader) << i;
    }
    const auto cut = bridge::QtLabelPlacer::clipped(QLineF(-10, 5, 410, 5), QRectF(0, 0, 400, 300));
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, QLineF(0, 5, 400, 5));
    EXPECT_FALSE(bridge::QtLabelPlacer::clipped(QLineF(-10, -5, 410, -5), QRectF(0, 0, 400, 300)));
}

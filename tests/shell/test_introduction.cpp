// The text of the introduction window.
#include "shell/Introduction.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Checks the introduction text by its exact shape: seven paragraphs separated by pairs of carriage
// returns, with no line feed at all. A fresh Introduction is read in each test, so the tests share
// no state beyond this constant and the UTF-8 helper below. The first test takes the text apart,
// the second looks at its ends, double spaces and joins, and the third pins its length and its
// stability between reads.
const QChar CR(13);

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(Introduction, SixParagraphBreaksAndNothingElse)
{
    const QString text = Introduction().TextIntro();
    EXPECT_FALSE(text.contains(QChar(10)));
    EXPECT_EQ(text.count(CR), 12);
    // Twelve returns could also come as a run of three and a single one; ruling out runs of three
    // leaves six pairs once the split below finds no leftovers.
    EXPECT_FALSE(text.contains(QString(CR) + CR + CR));

    // Every carriage return sits in a pair: split on the pairs, no single one
    // is left over, and no paragraph is empty.
    const QStringList paragraphs = text.split(QString(CR) + CR);
    // Stops here on a wrong count, since the loop indexes paragraphs 0 to 6.
    ASSERT_EQ(paragraphs.size(), 7);
    const char* starts[] = {"Relativité restreinte", "Premier postulat:", "Toutes les lois",
                            "Chacun est au repos", "Deuxième postulat:", "La vitesse de la lumière",
                            "Ainsi, l'hypothèse de Newton"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(paragraphs[i].contains(CR));
        EXPECT_FALSE(paragraphs[i].isEmpty());
        EXPECT_TRUE(paragraphs[i].startsWith(u(starts[i]))) << paragraphs[i].toStdString();
    }
    EXPECT_EQ(paragraphs[0], u("Relativité restreinte"));
    EXPECT_EQ(paragraphs[1], u("Premier postulat:"));
    EXPECT_EQ(paragraphs[4], u("Deuxième postulat:"));
    EXPECT_EQ(paragraphs[2], u("Toutes les lois de la physique sont les mêmes dans tous les référentiels d'inertie."));
}

TEST(Introduction, BeginsEndsAndKeepsItsSpaces)
{
    const QString text = Introduction().TextIntro();
    EXPECT_TRUE(text.startsWith(u("Relativité restreinte") + CR));
    EXPECT_TRUE(text.endsWith(u("géométrique et on parle de l'espace-temps.")));

    // Two double spaces belong to the text, and the next two lines say where; the count excludes a
    // third.
    EXPECT_EQ(text.count(QStringLiteral("  ")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("normalement:  sa masse")));
    EXPECT_TRUE(text.contains(QStringLiteral("battre  avec")));

    // Where pieces meet.
    EXPECT_TRUE(text.contains(u("référentiel. Une personne")));
    EXPECT_TRUE(text.contains(u("inhabituelle ...") + CR));
    EXPECT_TRUE(text.contains(u("référentiel d'inertie. Elle ne s'ajoute pas")));
    EXPECT_TRUE(text.contains(u("devient un facteur de conversion")));
    EXPECT_TRUE(text.contains(u("x / c est le temps")));
    EXPECT_TRUE(text.contains(u("grandeur géométrique")));
}

TEST(Introduction, EachReadGivesTheSameText)
{
    const Introduction intro;
    const QString first = intro.TextIntro();
    EXPECT_EQ(intro.TextIntro(), first);
    EXPECT_EQ(Introduction().TextIntro(), first);
    // Counts UTF-16 units, so "é" is one although it takes two bytes in UTF-8; the twelve returns
    // are included.
    EXPECT_EQ(first.size(), 1087);
}

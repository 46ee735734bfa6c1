// The comment texts and the speed line of the relative-velocity topic.
#include "platform/Container.h"
#include "platform/Label.h"
#include "texts/Comments.h"

#include <QLocale>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const QChar CR(13);

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

std::string s(const QString& text) { return text.toStdString(); }

// Every character is plain printable ASCII, a carriage return, or one of the
// accented letters the lessons use; a wrongly decoded source would show up
// here as stray bytes or a replacement character.
bool onlyLessonCharacters(const QString& text)
{
    const QString accented = u("éèêàôù");
    for (QChar c : text) {
        const bool ascii = c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (!ascii && c != CR && !accented.contains(c))
            return false;
    }
    return true;
}

struct TextCase {
    const char* name;
    std::function<QString(const Comments&)> read;
    int length;
    std::vector<const char*> lineStarts; // one per line, in order
    const char* ending;                  // the last characters of the text
    int doubleSpaces;                    // occurrences of two spaces in a row
};

const std::vector<TextCase>& textCases()
{
    static const std::vector<TextCase> cases = {
        {"Titel1", &Comments::Titel1, 188,
         {"Mesure de la vitesse relative", "Les deux chronomètres", "A noter que"},
         "mesurés dans le même référentiel.", 0},
        {"Titel2", &Comments::Titel2, 146,
         {"La même vitesse relative", "Les deux chronomètres synchronisés"},
         "de passage d'un pylône.", 0},
        {"Titel3", &Comments::Titel3, 178,
         {"Mesure d'une longueur en mouvement.", "La vitesse relative des référentiels"},
         "pour déterminer la longueur du train.", 0},
        {"Title4", &Comments::Title4, 401,
         {"Nous observons deux événements"},
         "ils mesurent un temps impropre.", 0},
        {"Title5", &Comments::Title5, 344,
         {"Le temps impropre (5s)", "Dans le référentiel des rails", "Temps propre au carré"},
         "V/c = 4 s /5 s = 0,8. ", 0},
        {"Title6", &Comments::Title6, 235,
         {"Vitesse relative: V/c = 0,8.", "Les horloges de Bob et de Bill", "L'horloge A mesure"},
         "mesure son temps propre. ", 0},
        {"Title7", &Comments::Title7, 402,
         {"Bob et Bill peuvent", "Après 3 s (réf. train)"},
         "ne le sont plus dans le référentiel des rails.", 2},
        {"Title8", &Comments::Title8, 379,
         {"Quel temps indique l'horloge A", "Dans le référentiel du train, la distance AB",
          "Ainsi, pour lire l'horloge A au moment où"},
         "à une distance de x/c = 2,4 s du premier voyageur.", 1},
    };
    return cases;
}

} // namespace

TEST(CommentsText, LengthsLinesEndingsAndCharacters)
{
    const Comments comments;
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        const QString text = c.read(comments);
        EXPECT_EQ(text.size(), c.length);
        EXPECT_FALSE(text.contains(QChar(10)));
        EXPECT_EQ(text.count(CR), static_cast<qsizetype>(c.lineStarts.size()) - 1);
        EXPECT_FALSE(text.contains(QString(CR) + CR)) << "no empty lines";
        EXPECT_TRUE(onlyLessonCharacters(text)) << s(text);

        const QStringList lines = text.split(CR);
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.lineStarts.size()));
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(u(c.lineStarts[i]))) << "line " << i << ": " << s(lines[i]);

        EXPECT_TRUE(text.endsWith(u(c.ending))) << s(text.right(60));
        EXPECT_EQ(text.count(QStringLiteral("  ")), c.doubleSpaces);
        EXPECT_FALSE(text.contains(QStringLiteral("   ")));
        EXPECT_FALSE(text.startsWith(QChar(' ')));
    }
}

TEST(CommentsText, EachReadGivesTheSameText)
{
    const Comments first, second;
    for (const TextCase& c : textCases()) {
        SCOPED_TRACE(c.name);
        QString once = c.read(first);
        const QString copy = once;
        once.append(QStringLiteral("x")); // a caller changing its copy
        EXPECT_EQ(c.read(first), copy);
        EXPECT_EQ(c.read(second), copy);
    }
}

// Where pieces meet: a piece ending in a space joins the next with that one
// space, others join directly, and nothing is added before a line break.
TEST(CommentsText, PiecesJoinWithExactlyTheirOwnSpaces)
{
    const Comments comments;

    const QStringList titel1 = comments.Titel1().split(CR);
    ASSERT_EQ(titel1.size(), 3);
    EXPECT_EQ(titel1[1], u("Les deux chronomètres sont synchronisés"));
    EXPECT_TRUE(titel1[0].endsWith(u("lié aux rails")));

    const QString titel2 = comments.Titel2();
    EXPECT_TRUE(titel2.contains(QStringLiteral("mesurent le temps de passage")));
    EXPECT_TRUE(titel2.contains(QStringLiteral("au train") + CR + QStringLiteral("Les deux")));

    const QString titel3 = comments.Titel3();
    EXPECT_TRUE(titel3.contains(QStringLiteral("v = 100 m/s, il suffit de mesurer le temps de passage pour d")));

    const QString title4 = comments.Title4();
    EXPECT_TRUE(title4.contains(u("horloge B. Les voyageurs")));
    EXPECT_TRUE(title4.contains(u("deux événements à l'aide")));
    EXPECT_TRUE(title4.contains(u("doivent utiliser deux horloges")));

    const QString title5 = comments.Title5();
    EXPECT_TRUE(title5.contains(u("dilatation du temps.") + CR + u("Dans le")));
    EXPECT_TRUE(title5.contains(u("horloges A et B. ") + CR + u("Temps propre")));

    const QString title6 = comments.Title6();
    EXPECT_TRUE(title6.contains(u("(origine des temps), ensuite en face de Bill. ") + CR));

    const QString title7 = comments.Title7();
    EXPECT_TRUE(title7.contains(u("l'horloge A :  3*3 - 2,4*2,4 = 1,8*1,8.  ") + CR + u("Après")));
    EXPECT_TRUE(title7.contains(u("<<Bob en face de B>> et <<Bill en face de A>>")));

    const QString title8 = comments.Title8();
    EXPECT_TRUE(title8.contains(u("contractée :  x/c = 0,8*3 s = 2,4 s.") + CR + u("Ainsi")));
    EXPECT_TRUE(title8.contains(u("(retenons que B indique 5 s), un deuxième voyageur")));
}

namespace {

// A plain widget to put the label on, laid out in twips.
class TestWindow : public TwipsContainer {
public:
    QWidget* host() const override { return const_cast<QWidget*>(&m_widget); }

private:
    QWidget m_widget;
};

// Runs VelocityTrain into a fresh label under the given locale and returns the
// caption; the default locale is put back afterwards.
class CommentsSpeedLine : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(m_saved); }

    QString speedLine(num::Single distance, num::Int16 clock1, num::Int16 clock2,
                      const QString& previous = QString())
    {
        TestWindow window;
        Label label(window);
        label.SetCaption(previous);
        Comments().VelocityTrain(label, distance, clock1, clock2);
        return label.Caption();
    }

    QLocale m_saved;
};

struct SpeedCase {
    QLocale::Language language;
    QLocale::Territory territory;
    num::Single distance;
    num::Int16 clock1, clock2;
    const char* caption;
};

} // namespace

TEST_F(CommentsSpeedLine, WritesTheFormulaWithTheRoundedSpeed)
{
    const SpeedCase cases[] = {
        // The two measurements of the relative-velocity topic.
        {QLocale::English, QLocale::UnitedStates, 1000, 20, 10, "V = 1000 m / (20 - 10) s  =  100 m/s"},
        {QLocale::English, QLocale::UnitedStates, 100, 2, 1, "V = 100 m / (2 - 1) s  =  100 m/s"},
        {QLocale::French, QLocale::France, 1000, 20, 10, "V = 1000 m / (20 - 10) s  =  100 m/s"},
        // A fraction is written with the locale's separator, no thousands
        // separator, and rounded to one decimal: 1000/3 = 333.33...
        {QLocale::French, QLocale::France, 1000, 3, 0, "V = 1000 m / (3 - 0) s  =  333,3 m/s"},
        {QLocale::English, QLocale::UnitedStates, 1000, 3, 0, "V = 1000 m / (3 - 0) s  =  333.3 m/s"},
        {QLocale::French, QLocale::France, 12.5f, 7, 2, "V = 12,5 m / (7 - 2) s  =  2,5 m/s"},
        // 0.1 as a single is written as 0,1, not with its binary tail.
        {QLocale::French, QLocale::France, 0.1f, 1, 0, "V = 0,1 m / (1 - 0) s  =  0,1 m/s"},
        // Exact halves (1.25 and -1.25 are exact in binary) go away from zero.
        {QLocale::French, QLocale::France, 5, 4, 0, "V = 5 m / (4 - 0) s  =  1,3 m/s"},
        {QLocale::French, QLocale::France, 5, 0, 4, "V = 5 m / (0 - 4) s  =  -1,3 m/s"},
        // Large values: every digit, no exponent, no thousands separator.
        {QLocale::French, QLocale::France, 20000, 12000, 2000, "V = 20000 m / (12000 - 2000) s  =  2 m/s"},
        {QLocale::French, QLocale::France, 1234567, 1, 0, "V = 1234567 m / (1 - 0) s  =  1234567 m/s"},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.caption);
        QLocale::setDefault(QLocale(c.language, c.territory));
        EXPECT_EQ(s(speedLine(c.distance, c.clock1, c.clock2)), c.caption);
    }
}

// Equal readings give no speed: the line shows the measurement and leaves out
// "  =  ... m/s" rather than showing "inf" or "nan", whatever was there before.
TEST_F(CommentsSpeedLine, EqualReadingsLeaveTheSpeedOut)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(s(speedLine(1000, 20, 20, QStringLiteral("old text"))), "V = 1000 m / (20 - 20) s");
    EXPECT_EQ(s(speedLine(0, 5, 5)), "V = 0 m / (5 - 5) s");
}

TEST_F(CommentsSpeedLine, ReplacesThePreviousCaption)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(s(speedLine(100, 2, 1, Comments().Titel1())), "V = 100 m / (2 - 1) s  =  100 m/s");
}

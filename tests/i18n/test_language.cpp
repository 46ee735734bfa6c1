// The language of the program: which one is chosen, the English translation
// file, the texts in either language, Qt's own translation, and switching
// while the program runs.
#include "LanguageScope.h"
#include "TopicProbe.h"

#include "desktop/HelpMenu.h"
#include "i18n/Language.h"
#include "platform/Container.h"
#include "platform/EventPump.h"
#include "platform/Label.h"
#include "scene/Rockets.h"
#include "shell/Introduction.h"
#include "shell/MainForm.h"
#include "texts/Comments.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// QString has no plain text output of its own in a gtest failure message, so the tests compare
// std::string. The result is UTF-8, which lets it be checked against literals such as "Référentiel
// Train".
std::string s(const QString& text) { return text.toStdString(); }

// The source directory is a string literal macro that the compiler joins to the rest, so the path
// is fixed at build time and doesn't depend on where the test is started.
const QString EnglishTs = QStringLiteral(KESTRAVO_SOURCE_DIR "/translations/kestravo_en.ts");

// One message of a .ts file.
struct TsMessage {
    // The type is the attribute of the translation element and is empty for a finished entry;
    // lupdate writes "unfinished" there for a text still to be translated.
    QString context, source, translation, type;
};

// Reads a .ts file; the <byte value="xd"/> escapes come back as characters.
std::vector<TsMessage> readTs(const QString& path)
{
    std::vector<TsMessage> messages;
    QFile file(path);
    // A file that can't be opened gives an empty list, not a failure here. A caller that loops
    // over the result has to check the size first, or its loop would pass without testing
    // anything.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QByteArray xml = file.readAll();
    // readElementText() reports an error when it meets a child element, so the byte element must
    // go before parsing. A character reference is used because XML turns a bare carriage return
    // into a line feed, while "&#xd;" stays character 13.
    xml.replace("<byte value=\"xd\"/>", "&#xd;");
    QXmlStreamReader reader(xml);
    QString context;
    TsMessage current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // A context's name comes before its messages, so the last name read applies to each
        // message that follows until the next context.
        const auto name = reader.name();
        if (name == QLatin1String("name"))
            context = reader.readElementText();
        else if (name == QLatin1String("message"))
            current = TsMessage{context, {}, {}, {}};
        else if (name == QLatin1String("source"))
            current.source = reader.readElementText();
        else if (name == QLatin1String("translation")) {
            // The attribute has to be read first: readElementText() moves the reader on to the
            // closing tag, where the attributes are gone.
            current.type = reader.attributes().value(QLatin1String("type")).toString();
            current.translation = reader.readElementText();
            // The entry is stored when its translation has been read, which relies on the source
            // standing before it in the message. A message with no translation element is not
            // listed.
            messages.push_back(current);
        }
    }
    // Malformed XML also ends the loop, with the entries read so far, and only this check tells
    // the two endings apart. It is an EXPECT because ASSERT can't be used in a function that
    // returns a value.
    EXPECT_FALSE(reader.hasError()) << s(reader.errorString());
    return messages;
}

// Counts which of %1 to %9 occur, not how often: "%1 of %2" gives 2 and "%1 and %1" gives 1, so a
// translation may repeat a placeholder.
int placeholders(const QString& text)
{
    int count = 0;
    // The first % stays as it is and %1 takes the digit, so i = 3 searches for "%3".
    for (int i = 1; i <= 9; ++i)
        count += text.contains(QStringLiteral("%%1").arg(i)) ? 1 : 0;
    return count;
}

// Every fixed text a lesson writes into the comment panel.
struct LessonText {
    const char* name;
    // Called anew for each reading, so the text is built in the language in force at that moment;
    // a stored string would stay in the language of its first use.
    std::function<QString()> read;
};

// The least a Label needs to stand on, so that a rocket text can be read without building a whole
// MainForm.
class LabelHost : public TwipsContainer {
public:
    // host() is const but hands out a widget that can be changed, hence the cast.
    QWidget* host() const override { return const_cast<QWidget*>(&m_widget); }

private:
    QWidget m_widget;
};

QString rocketText(int index)
{
    // Declared before the label so that it is destroyed after it; the label refers to this host as
    // long as it lives.
    LabelHost host;
    Label label(host);
    // Comments() writes into the label instead of returning the text, so the caption is read back
    // from there.
    Rockets().Comments(label, static_cast<num::Int16>(index));
    return label.Caption();
}

// The list is built once, but it holds functions and no texts, so switching the language between
// two uses is still seen.
const std::vector<LessonText>& lessonTexts()
{
    static const std::vector<LessonText> texts = {
        {"Titel1", [] { return Comments().Titel1(); }},
        {"Titel2", [] { return Comments().Titel2(); }},
        {"Titel3", [] { return Comments().Titel3(); }},
        {"Title4", [] { return Comments().Title4(); }},
        {"Title5", [] { return Comments().Title5(); }},
        {"Title6", [] { return Comments().Title6(); }},
        {"Title7", [] { return Comments().Title7(); }},
        {"Title8", [] { return Comments().Title8(); }},
        {"Rockets case 0", [] { return rocketText(0); }},
        {"Rockets case 1", [] { return rocketText(1); }},
        {"Rockets case 2", [] { return rocketText(2); }},
        {"Introduction", [] { return Introduction().TextIntro(); }},
    };
    return texts;
}

// The titles keep their "&" shortcut marks, so a comparison also covers the letter each language
// underlines.
QStringList menuBarTitles(MainForm& main)
{
    QStringList titles;
    for (QAction* a : main.form.menuBar()->actions())
        titles << a->text();
    return titles;
}

} // namespace

// ---- Which language ----

TEST(LanguageChoice, LocalesGiveFrenchOnlyForFrench)
{
    // The keys are pointers, ordered by address and not by spelling. That is enough here, since
    // the rows are only walked through and never looked up.
    const std::map<const char*, const char*> rows = {
        {"fr_FR", "fr"}, {"fr_CA", "fr"}, {"fr_CH", "fr"}, {"fr_BE", "fr"},
        {"en_US", "en"}, {"en_GB", "en"}, {"de_DE", "en"}, {"C", "en"},
    };
    for (const auto& [locale, language] : rows)
        EXPECT_EQ(s(Language::forLocale(QLocale(QString::fromLatin1(locale)))), language) << locale;
}

TEST(LanguageChoice, OverrideBeatsTheRememberedChoiceWhichBeatsTheLocale)
{
    LanguageScope scope;
    ASSERT_TRUE(scope.valid());
    Language& language = Language::instance();

    EXPECT_EQ(language.chosen(), Language::forSystem()) << "nothing remembered: the locale decides";

    QSettings().setValue(QLatin1String(Language::SettingsKey), QStringLiteral("klingon"));
    EXPECT_EQ(language.chosen(), Language::forSystem()) << "a value that is not ours is ignored";

    // The order matters: the loop ends with "en" remembered, and the override checks below need a
    // remembered value that differs from "fr".
    for (const char* remembered : {"fr", "en"}) {
        QSettings().setValue(QLatin1String(Language::SettingsKey), QString::fromLatin1(remembered));
        EXPECT_EQ(s(language.chosen()), remembered);
    }

    // The command line: fr or en in any case, anything else refused.
    EXPECT_TRUE(language.setOverride(QStringLiteral(" FR ")));
    EXPECT_EQ(s(language.chosen()), "fr") << "the override wins over the remembered en";
    EXPECT_FALSE(language.setOverride(QStringLiteral("de")));
    EXPECT_FALSE(language.setOverride(QStringLiteral("french")));
    EXPECT_EQ(s(language.overrideCode()), "fr") << "a refused code changes nothing";

    // Current language and stored setting now differ on purpose: "fr" is in use while "en" stays
    // in the settings.
    language.applyChosen();
    EXPECT_EQ(s(language.current()), "fr");
    EXPECT_EQ(s(QSettings().value(QLatin1String(Language::SettingsKey)).toString()), "en")
        << "an override is for this run only";

    // The override "fr" is still set, yet a choice made from the menu takes effect at once.
    language.choose(QStringLiteral("en")); // from the menu: remembered
    EXPECT_EQ(s(language.current()), "en");
    EXPECT_EQ(s(QSettings().value(QLatin1String(Language::SettingsKey)).toString()), "en");
    // "en" was in the settings already, so only this second choice shows that choose() really
    // writes there.
    language.choose(QStringLiteral("fr"));
    EXPECT_EQ(s(QSettings().value(QLatin1String(Language::SettingsKey)).toString()), "fr");
}

// ---- The English translation file ----

TEST(EnglishTranslation, EveryEntryIsFinishedAndKeepsPlaceholdersAndLineBreaks)
{
    const std::vector<TsMessage> messages = readTs(EnglishTs);
    // Guards the loop: an unreadable or cut-off file would otherwise give few or no entries and
    // pass.
    ASSERT_GT(messages.size(), 90u);
    for (const TsMessage& m : messages) {
        SCOPED_TRACE(s(m.context + QStringLiteral(": ") + m.source));
        EXPECT_TRUE(m.type.isEmpty()) << "type=\"" << s(m.type) << "\"";
        EXPECT_FALSE(m.translation.isEmpty());
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source));
        // The comment panel keeps the same lines in either language.
        EXPECT_EQ(m.translation.count(QChar(13)), m.source.count(QChar(13)));
        // A line feed may appear in the translation only if the source has one too. The lesson
        // texts break their lines with character 13, which is counted above.
        EXPECT_FALSE(m.translation.contains(QChar(10)) && !m.source.contains(QChar(10)));
    }
}

// The file covers every text in the code: lupdate run over src/ now finds
// nothing new to translate. Fails when texts were added or changed without
// refreshing and translating (cmake --build build --target kestravo_lupdate).
TEST(EnglishTranslation, CoversEveryTextOfTheCode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // lupdate rewrites the file it is given, so it works on a copy and the source tree stays as it
    // was.
    const QString copy = dir.filePath(QStringLiteral("kestravo_en.ts"));
    ASSERT_TRUE(QFile::copy(EnglishTs, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(KESTRAVO_SOURCE_DIR));
    // "src" is relative to the working directory set above. With -no-obsolete, entries whose text
    // has left the code are dropped from the copy, so that a removal shows in the count at the
    // end.
    lupdate.start(QStringLiteral(KESTRAVO_LUPDATE),
                  {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-no-obsolete"),
                   QStringLiteral("src"), QStringLiteral("-ts"), copy});
    // Also false when the program can't be started, so a wrong path to lupdate fails here, before
    // the exit code is read.
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const std::vector<TsMessage> before = readTs(EnglishTs);
    const std::vector<TsMessage> after = readTs(copy);
    // This check and the count complete each other. A reworded text can leave the count equal, one
    // entry out and one in, but the new one is marked unfinished. A deleted text leaves nothing
    // unfinished, but 100 entries become 99.
    for (const TsMessage& m : after)
        EXPECT_TRUE(m.type.isEmpty()) << "not translated: " << s(m.context + QStringLiteral(": ") + m.source);
    EXPECT_EQ(after.size(), before.size()) << "texts were added to or removed from the code";
}

// ---- The texts in either language ----

// The French texts the lessons show are, character for character, the
// sources of the English file, so each finds its translation; under English
// the lessons show exactly that translation.
TEST(EnglishTranslation, LessonTextsAreTheFileSourcesAndShowTranslatedUnderEnglish)
{
    LanguageScope scope;
    // Keyed by the source text alone, without its context; if two entries share a source, the
    // later one is kept.
    std::map<QString, QString> english; // French source -> English
    for (const TsMessage& m : readTs(EnglishTs))
        english[m.source] = m.translation;

    for (const LessonText& text : lessonTexts()) {
        SCOPED_TRACE(text.name);
        Language::instance().apply(QStringLiteral("fr"));
        const QString french = text.read();
        // With no translation loaded the code shows its own source texts, so equality here means
        // that applying French changes nothing in them.
        Language::instance().unload();
        EXPECT_EQ(s(text.read()), s(french)) << "French shows the source texts";

        Language::instance().apply(QStringLiteral("en"));
        const QString shown = text.read();
        Language::instance().unload();
        if (QString(text.name) == QLatin1String("Introduction")) {
            // Built from paragraphs: each paragraph is one entry.
            const QStringList parts = french.split(QStringLiteral("\r\r"));
            QStringList translated;
            for (const QString& part : parts) {
                // The count comes first because operator[] would insert an empty translation for a
                // missing paragraph and hide which one it was.
                ASSERT_TRUE(english.count(part)) << s(part);
                translated << english[part];
            }
            EXPECT_EQ(s(shown), s(translated.join(QStringLiteral("\r\r"))));
        } else {
            ASSERT_TRUE(english.count(french)) << "no entry for the French text";
            EXPECT_EQ(s(shown), s(english[french]));
        }
        // An entry that merely repeats the French would satisfy the comparisons above; this one
        // catches it.
        EXPECT_NE(shown, french);
    }
}

TEST(EnglishTranslation, LessonsPlayInEnglish)
{
    LanguageScope scope;
    // Applied before the form is built, so the captions are created in English. The switching
    // tests below cover a form that exists already.
    Language::instance().apply(QStringLiteral("en"));
    MainForm main;

    // Click() returns when the lesson has played to its end, so the final readings can be checked
    // on the next line.
    main.Menu2.Click(1); // moving length
    EXPECT_EQ(s(main.lblTimer(0).Caption()), "2.0 s");
    EXPECT_EQ(s(main.lblComments.Caption()), "Length of the moving train: 100 m/s × 2.0 s = 200 m");

    main.Menu2.Click(0); // relative velocity: the speed line reads the same in English
    EXPECT_EQ(s(main.lblComments.Caption()), "V = 1000 m / (20 - 10) s  =  100 m/s");
    EXPECT_EQ(s(main.cmdTrain.Caption()), "Train frame of reference");

    main.Menu2.Click(2);
    // The clicks follow the order of the lesson: the interpretation first, then the question, then
    // the change to the train's frame, whose answer replaces the question in the panel.
    main.cmdTimeDelation.widget()->click();
    main.cmdQuestion.widget()->click();
    EXPECT_TRUE(main.lblComments.Caption().startsWith(QStringLiteral("What time does clock A show")));
    main.cmdRefTrain.widget()->click();
    // The two readings fit a train clock of 3 s: 1.8² + 2.4² = 3.24 + 5.76 = 9 = 3².
    EXPECT_EQ(s(main.lblTimer(3).Caption()), "A 1.8 s");
    EXPECT_EQ(s(main.lblTimer(2).Caption()), "x/c = 2.4 s");
    EXPECT_TRUE(main.lblComments.Caption().startsWith(QStringLiteral("Bob and Bill can work out")));
}

// The English captions fit the fixed-size controls: each button shows its
// whole caption, and the comment panel holds each text without running past
// its bottom edge (it may take a slightly smaller font to do so).
TEST(EnglishTranslation, CaptionsFitTheButtonsAndTheCommentPanel)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("en"));
    MainForm main;

    for (CommandButton* b : {&main.cmdTrain, &main.cmdTimeDelation, &main.cmdRefTrain, &main.cmdQuestion,
                             &main.cmdQuit}) {
        QPushButton* w = b->widget();
        // The width of the caption on one line plus 8 pixels of room for the button's edges: a
        // caption of 92 pixels needs a button at least 100 wide.
        const int needed = QFontMetrics(w->font()).horizontalAdvance(w->text()) + 8;
        EXPECT_LE(needed, w->width()) << s(w->text());
    }

    std::vector<QString> texts;
    // The introduction is left out because it is shown in its own form and not in the comment
    // panel.
    for (const LessonText& text : lessonTexts())
        if (QString(text.name) != QLatin1String("Introduction"))
            texts.push_back(text.read());
    // The closing line of this lesson is computed, so it is not among the fixed texts and has to
    // be taken from the panel after playing.
    main.Menu2.Click(1);
    texts.push_back(main.lblComments.Caption());
    for (const QString& text : texts) {
        // Must come before the font is read below: setting the caption may pick a smaller font,
        // and measuring with the previous one would give the wrong height.
        main.lblComments.SetCaption(text);
        QLabel* panel = main.lblComments.widget();
        const QRect box = panel->contentsRect();
        QString shown = text;
        // Captions separate lines with character 13, but QFontMetrics breaks at line feeds;
        // without the exchange the lines would be measured as one run and come out too low.
        shown.replace(QChar(13), QChar(10));
        // Wraps at the panel's width and lets the height grow beyond the box, so a text that is
        // too long shows as a larger height.
        const QRect needed =
            QFontMetrics(panel->font()).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shown);
        EXPECT_LE(needed.height(), box.height()) << s(text.left(40));
    }
}

// ---- Qt's own texts ----

TEST(QtTranslation, KeyNamesAndStandardButtonsFollowTheLanguage)
{
    LanguageScope scope;
    struct Row {
        const char* language;
        const char* space;
        const char* right;
        const char* close;
    };
    const Row rows[] = {
        {"fr", "Espace", "Droite", "Fermer"},
        {"en", "Space", "Right", "Close"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        Language::instance().apply(QString::fromLatin1(row.language));
        // NativeText is the form that goes through Qt's translation; PortableText would give the
        // same English name in both languages.
        EXPECT_EQ(s(QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)), row.space);
        EXPECT_EQ(s(QKeySequence(Qt::Key_Right).toString(QKeySequence::NativeText)), row.right);
        // Created inside the loop, after the language is applied, so that its button takes its
        // caption from the translation just loaded.
        QDialogButtonBox box(QDialogButtonBox::Close);
        EXPECT_EQ(s(box.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&'))), row.close);
    }
}

// ---- Switching while the program runs ----

TEST(LanguageSwitch, MenusButtonsAndTheLessonsTextsFollowAtOnce)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("fr"));
    MainForm main;
    const QStringList french = {"&Introduction", "&Sujets", "&Laboratoire", "&Animation", "A&ffichage", "Ai&de"};
    const QStringList english = {"&Introduction", "&Topics", "&Laboratory", "&Animation", "&View", "&Help"};
    EXPECT_EQ(menuBarTitles(main), french);

    main.Menu2.Click(1); // moving length, to its end
    // The lesson is over, so nothing will write these texts again by itself; the switch has to
    // renew them, decimal comma included.
    ASSERT_EQ(s(main.lblTimer(0).Caption()), "2,0 s");

    main.help->languageAction(QStringLiteral("en"))->trigger();
    EXPECT_EQ(menuBarTitles(main), english);
    EXPECT_EQ(s(main.Menu2.Caption(2)), "Time dilation");
    EXPECT_EQ(s(main.Menu3.Caption(1)), "Relativistic case, astronauts' frame");
    EXPECT_EQ(s(main.cmdQuit.Caption()), "QUIT");
    EXPECT_EQ(s(main.cmdTrain.Caption()), "Train frame of reference");
    // The caption the program keeps and the text the real button shows are checked separately,
    // since one could change without the other.
    EXPECT_EQ(s(main.cmdTrain.widget()->text()), "Train frame of reference");
    EXPECT_EQ(s(main.lblTimer(0).Caption()), "2.0 s");
    EXPECT_EQ(s(main.lblComments.Caption()), "Length of the moving train: 100 m/s × 2.0 s = 200 m");
    EXPECT_EQ(s(main.MainPicture.host()->accessibleName()), "Lesson animation");
    EXPECT_TRUE(main.help->languageAction(QStringLiteral("en"))->isChecked());
    EXPECT_FALSE(main.help->languageAction(QStringLiteral("fr"))->isChecked());
    EXPECT_EQ(s(QSettings().value(QLatin1String(Language::SettingsKey)).toString()), "en");

    // Going back shows that the computed texts are built anew each time: the point becomes a comma
    // again and "×" becomes "*".
    main.help->languageAction(QStringLiteral("fr"))->trigger();
    EXPECT_EQ(menuBarTitles(main), french);
    EXPECT_EQ(s(main.lblTimer(0).Caption()), "2,0 s");
    EXPECT_EQ(s(main.lblComments.Caption()), "Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m");
    EXPECT_EQ(s(main.cmdTrain.Caption()), "Référentiel Train");
}

// Switched in the middle of a lesson: the text on screen follows at once, and
// what the lesson writes afterwards is in the new language.
TEST(LanguageSwitch, DuringALessonTheRestOfItIsInTheNewLanguage)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("fr"));
    MainForm main;
    // Read while French is in force; after the switch the same call would return the English
    // title.
    const QString frenchTitle = Comments().Titel1();
    QString during;
    TopicProbe probe;
    // Registered before the click because the lesson runs inside Click(); the function is called
    // at frame 100, while that call is still under way. The variables it captures by reference
    // must therefore outlive the click.
    probe.at(100, [&] {
        EXPECT_EQ(main.lblComments.Caption(), frenchTitle);
        main.help->languageAction(QStringLiteral("en"))->trigger();
        during = main.lblComments.Caption();
    });
    main.Menu2.Click(0);
    // Also proves that the function ran: otherwise the string would still be empty.
    EXPECT_TRUE(during.startsWith(QStringLiteral("Measuring the relative speed of the train"))) << s(during);
    EXPECT_EQ(s(main.lblTimer(0).Caption()), "10 s");
    EXPECT_EQ(s(main.lblTimer(2).Caption()), "1 km");
    EXPECT_EQ(s(main.lblComments.Caption()), "V = 1000 m / (20 - 10) s  =  100 m/s");
    EXPECT_EQ(s(main.cmdTrain.Caption()), "Train frame of reference");
}

TEST(LanguageSwitch, TheOpenIntroductionFollows)
{
    LanguageScope scope;
    Language::instance().apply(QStringLiteral("fr"));
    MainForm main;
    main.Menu1.Click(0);
    ASSERT_TRUE(main.frmIntroduction.Text().startsWith(QStringLiteral("Relativité restreinte")));
    // Calls the language object directly, without the menu, so the open introduction must follow
    // the change of language itself and not the menu action.
    Language::instance().choose(QStringLiteral("en"));
    EXPECT_TRUE(main.frmIntroduction.Text().startsWith(QStringLiteral("Special relativity\r\r")));
    EXPECT_EQ(s(main.frmIntroduction.form.Caption()), "Introduction");
    main.frmIntroduction.form.SetVisible(false);
}

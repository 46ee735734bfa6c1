#include "desktop/CommandLine.h"

#include "i18n/Language.h"
#include "laboratory/BuiltInScenarios.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QList>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstdio>

#ifndef KESTRAVO_VERSION
// Must be a quoted string literal, because versionText() joins it to its neighbours at compile
// time.
#define KESTRAVO_VERSION "0"
#endif

namespace {

// The texts are untranslated source strings: QT_TRANSLATE_NOOP only marks them for extraction, and
// helpText() passes them to tr() when it runs.
struct OptionRow {
    const char* shortName; // or nullptr
    const char* longName;
    const char* valueName; // nullptr for a switch
    const char* description;
};

// One table gives the parser its options and the help its lines.
const OptionRow Options[] = {
    {"h", "help", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Affiche cette aide et quitte.")},
    {"v", "version", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Affiche la version et quitte.")},
    {nullptr, "lang", QT_TRANSLATE_NOOP("CommandLine", "langue"),
     QT_TRANSLATE_NOOP("CommandLine", "Langue du programme : fr (français) ou en (anglais).")},
    {nullptr, "lesson", "N",
     QT_TRANSLATE_NOOP("CommandLine", "Ouvre le programme sur la leçon N (voir ci-dessous), qui démarre aussitôt.")},
    {nullptr, "fullscreen", nullptr, QT_TRANSLATE_NOOP("CommandLine", "Ouvre la fenêtre en plein écran.")},
    {nullptr, "lab", QT_TRANSLATE_NOOP("CommandLine", "scénario"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Ouvre le laboratoire sur un scénario : un nom ci-dessous ou un fichier .kestravo (un "
                       "fichier .kestravo seul fait de même).")},
    {nullptr, "set", QT_TRANSLATE_NOOP("CommandLine", "nom=valeur"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Avec --lab : donne à une grandeur du scénario une autre valeur, dans ses limites "
                       "(répétable : --set v=0.6 --set d=10).")},
    {nullptr, "print-quantities", nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Avec --lab : écrit les grandeurs du scénario, leur valeur et leurs limites, et quitte, "
                       "sans fenêtre.")},
    {nullptr, "print-events", nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Avec --lab : écrit le tableau des événements du scénario (texte séparé par des "
                       "tabulations) et quitte, sans fenêtre.")},
    {nullptr, "print-activity", nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Avec --lab : écrit le corrigé de l'activité du scénario, une étape par ligne (question, "
                       "sorte de réponse, réponse juste et tolérance, séparées par des tabulations), et quitte, "
                       "sans fenêtre.")},
    {nullptr, "class-summary", QT_TRANSLATE_NOOP("CommandLine", "dossier"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Écrit le bilan de la classe des fichiers de réponses (.kestravo-results) du dossier, en "
                       "CSV, et quitte, sans fenêtre.")},
    {nullptr, "csv", QT_TRANSLATE_NOOP("CommandLine", "fichier.csv"),
     QT_TRANSLATE_NOOP("CommandLine", "Avec --class-summary : écrit le bilan dans ce fichier.")},
    {nullptr, "pdf", QT_TRANSLATE_NOOP("CommandLine", "fichier.pdf"),
     QT_TRANSLATE_NOOP("CommandLine", "Avec --class-summary : écrit le bilan en PDF dans ce fichier.")},
    {nullptr, "worksheet", QT_TRANSLATE_NOOP("CommandLine", "fichier.pdf"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "Avec --lesson N ou --lab : écrit la fiche d'exercices de la leçon ou du scénario en PDF "
                       "(en HTML pour un nom en .html) et quitte, sans fenêtre (sans les réponses, sauf avec "
                       "--answers).")},
    {nullptr, "answers", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Avec --worksheet : la fiche finit par le corrigé.")},
    {nullptr, "decimals", "N",
     QT_TRANSLATE_NOOP("CommandLine", "Avec --worksheet : N décimales au plus, de 0 à 6 (2 sans l'option).")},
    {nullptr, "fractions", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Avec --worksheet : les valeurs exactes en fractions (4/3).")},
    {nullptr, "full-colour", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Avec --worksheet : le ciel et le sol en pleines couleurs (sans économie d'encre).")},
};

const QLatin1String ScenarioSuffix(".kestravo");

// The lessons in the order of the "Sujets" menu.
const char* const Lessons[CommandLine::LessonCount] = {
    QT_TRANSLATE_NOOP("CommandLine", "Mesure de la vitesse relative"),
    QT_TRANSLATE_NOOP("CommandLine", "Mesure d'une longueur en mouvement"),
    QT_TRANSLATE_NOOP("CommandLine", "Relativité"),
    QT_TRANSLATE_NOOP("CommandLine", "Encore Simultanéité : cas non relativiste"),
    QT_TRANSLATE_NOOP("CommandLine", "Encore Simultanéité : cas relativiste, réf. astronautes"),
    QT_TRANSLATE_NOOP("CommandLine", "Encore Simultanéité : cas relativiste, réf. labo"),
};

// Options of QGuiApplication and QApplication that the window system reads
// from the same command line; accepted here so they reach it.
const char* const QtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                      "display", "name", "title", "geometry", "style", "stylesheet"};
const char* const QtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Options that take no value: ours and Qt's.
bool isSwitch(const QString& name)
{
    // A row counts as a switch when it has no value name, so giving a row one also changes what
    // the "=" check in the constructor accepts.
    for (const OptionRow& row : Options) {
        if (!row.valueName && (name == QLatin1String(row.longName) ||
                               (row.shortName && name == QLatin1String(row.shortName))))
            return true;
    }
    for (const char* qtSwitch : QtSwitches) {
        if (name == QLatin1String(qtSwitch))
            return true;
    }
    return false;
}

// What the user wrote, cut when too long to quote in a message.
QString shown(const QString& written)
{
    constexpr int Longest = 40;
    // The ellipsis takes the place of the last character, so the result never exceeds the limit:
    // 40 characters stay whole, while 41 become 39 plus the ellipsis.
    return written.size() <= Longest ? written : written.left(Longest - 1) + QChar(0x2026);
}

QString dashed(const char* longName)
{
    return QStringLiteral("--") + QLatin1String(longName);
}

} // namespace

CommandLine::CommandLine(const QStringList& arguments)
{
    m_program = arguments.isEmpty() ? QStringLiteral("kestravo") : QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    // "-platform" is one option, as Qt spells its own.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionRow& row : Options) {
        QStringList names;
        if (row.shortName)
            names << QLatin1String(row.shortName);
        names << QLatin1String(row.longName);
        parser.addOption(row.valueName ? QCommandLineOption(names, QString(), QLatin1String(row.valueName))
                                       : QCommandLineOption(names));
    }
    // The key moments of a lesson as data, for the window that asked: not
    // for users, so not in the help.
    parser.addOption(QCommandLineOption(QStringLiteral("worksheet-data"), QString(), QStringLiteral("file")));
    for (const char* name : QtValueOptions)
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    for (const char* name : QtSwitches)
        parser.addOption(QCommandLineOption(QLatin1String(name)));

    // A switch given a value ("--fullscreen=yes"): the parser would blame
    // the next argument, so it is found first.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        if (!argument.startsWith(QLatin1Char('-')) || !argument.contains(QLatin1Char('=')))
            continue;
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        const QString name = option.mid(option.startsWith(QLatin1String("--")) ? 2 : 1);
        if (isSwitch(name)) {
            fail(tr("l'option « %1 » ne prend pas de valeur (« %2 » est de trop)")
                     .arg(shown(option), shown(argument.section(QLatin1Char('='), 1))));
            return;
        }
    }

    if (!parser.parse(arguments.isEmpty() ? QStringList{m_program} : arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            // Named as the user wrote it, without a value given with "=".
            const QString name = unknown.first();
            QString written = QStringLiteral("--") + name;
            for (const QString& argument : arguments.mid(1)) {
                const QString option = argument.section(QLatin1Char('='), 0, 0);
                if (option == QStringLiteral("-") + name || option == QStringLiteral("--") + name) {
                    written = option;
                    break;
                }
            }
            fail(tr("option inconnue « %1 »").arg(shown(written)));
        } else {
            // The parser's only other complaint: an option that takes a value
            // came last, with nothing after it.
            fail(tr("l'option « %1 » attend une valeur").arg(shown(arguments.last())));
        }
        return;
    }
    // The language is known first, so that --help answers in it.
    const QString language = parser.value(QStringLiteral("lang")).trimmed().toLower();
    if (language == QLatin1String("fr") || language == QLatin1String("en"))
        m_language = language;
    if (parser.isSet(QStringLiteral("help"))) {
        m_runs = false;
        m_message = helpText();
        return;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        m_runs = false;
        m_message = versionText();
        return;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() == 1 && positional.first().endsWith(ScenarioSuffix, Qt::CaseInsensitive)
        && !parser.isSet(QStringLiteral("lab"))) {
        m_laboratory = positional.first();
    } else if (!positional.isEmpty()) {
        fail(tr("argument inattendu « %1 » : le programme n'ouvre que des scénarios .kestravo")
                 .arg(shown(positional.first())));
        return;
    }
    if (parser.isSet(QStringLiteral("lab"))) {
        m_laboratory = parser.value(QStringLiteral("lab"));
        if (m_laboratory.trimmed().isEmpty()) {
            fail(tr("l'option « --lab » attend un nom de scénario ou un fichier"));
            return;
        }
    }
    m_printEvents = parser.isSet(QStringLiteral("print-events"));
    if (m_printEvents && m_laboratory.isEmpty()) {
        fail(tr("« --print-events » demande un scénario : --lab NOM ou un fichier .kestravo"));
        return;
    }
    m_printQuantities = parser.isSet(QStringLiteral("print-quantities"));
    if (m_printQuantities && m_laboratory.isEmpty()) {
        fail(tr("« --print-quantities » demande un scénario : --lab NOM ou un fichier .kestravo"));
        return;
    }
    if (m_printQuantities && m_printEvents) {
        fail(tr("« --print-quantities » et « --print-events » ne vont pas ensemble"));
        return;
    }
    m_printActivity = parser.isSet(QStringLiteral("print-activity"));
    if (m_printActivity && m_laboratory.isEmpty()) {
        fail(tr("« --print-activity » demande un scénario : --lab NOM ou un fichier .kestravo"));
        return;
    }
    if (m_printActivity && (m_printEvents || m_printQuantities)) {
        fail(tr("« --print-activity » et « %1 » ne vont pas ensemble")
                 .arg(m_printEvents ? QStringLiteral("--print-events") : QStringLiteral("--print-quantities")));
        return;
    }
    if (parser.isSet(QStringLiteral("class-summary"))) {
        m_classSummary = parser.value(QStringLiteral("class-summary"));
        if (m_classSummary.trimmed().isEmpty()) {
            fail(tr("l'option « --class-summary » attend un dossier"));
            return;
        }
        if (!m_laboratory.isEmpty() || parser.isSet(QStringLiteral("lesson")) || parser.isSet(QStringLiteral("worksheet"))) {
            fail(tr("« --class-summary » va seul : sans --lab, --lesson ni --worksheet"));
            return;
        }
    }
    // The summary's files: a name each, and only with --class-summary.
    for (const auto& [option, file] : {std::pair<const char*, QString*>{"csv", &m_csv}, {"pdf", &m_pdf}}) {
        if (!parser.isSet(QLatin1String(option)))
            continue;
        *file = parser.value(QLatin1String(option));
        const QString named = QStringLiteral("--") + QLatin1String(option);
        if (m_classSummary.isEmpty()) {
            fail(tr("« %1 » ne sert qu'avec --class-summary").arg(named));
            return;
        }
        if (file->trimmed().isEmpty()) {
            fail(tr("l'option « %1 » attend un nom de fichier").arg(named));
            return;
        }
    }
    for (const QString& setting : parser.values(QStringLiteral("set"))) {
        const QString name = setting.section(QLatin1Char('='), 0, 0).trimmed();
        const QString written = setting.section(QLatin1Char('='), 1).trimmed();
        bool ok = false;
        // A point or, as French writes it, a comma.
        const double value = QString(written).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!setting.contains(QLatin1Char('=')) || name.isEmpty() || !ok || !std::isfinite(value)) {
            fail(tr("« --set %1 » : NOM=VALEUR attendu, la valeur un nombre (--set v=0.6)").arg(shown(setting)));
            return;
        }
        m_values.emplace_back(name, value);
    }
    if (!m_values.empty() && m_laboratory.isEmpty()) {
        fail(tr("« --set » demande un scénario : --lab NOM ou un fichier .kestravo"));
        return;
    }
    m_worksheetData = parser.isSet(QStringLiteral("worksheet-data"));
    if (parser.isSet(QStringLiteral("worksheet")) || m_worksheetData) {
        m_worksheet = parser.value(QLatin1String(m_worksheetData ? "worksheet-data" : "worksheet"));
        if (m_worksheet.trimmed().isEmpty()) {
            fail(tr("l'option « --worksheet » attend un nom de fichier"));
            return;
        }
        if (m_printEvents || m_printQuantities || m_printActivity) {
            fail(tr("« --worksheet » et « %1 » ne vont pas ensemble")
                     .arg(m_printEvents       ? QStringLiteral("--print-events")
                              : m_printActivity ? QStringLiteral("--print-activity")
                                                : QStringLiteral("--print-quantities")));
            return;
        }
        if (m_laboratory.isEmpty() == !parser.isSet(QStringLiteral("lesson"))) {
            fail(tr("« --worksheet » demande une leçon ou un scénario : --lesson N ou --lab NOM, l'un des deux"));
            return;
        }
    }
    m_answers = parser.isSet(QStringLiteral("answers"));
    m_fractions = parser.isSet(QStringLiteral("fractions"));
    m_fullColour = parser.isSet(QStringLiteral("full-colour"));
    for (const char* option : {"answers", "decimals", "fractions", "full-colour"}) {
        if (parser.isSet(QLatin1String(option)) && m_worksheet.isEmpty()) {
            fail(tr("« %1 » ne sert qu'avec --worksheet").arg(dashed(option)));
            return;
        }
    }
    if (parser.isSet(QStringLiteral("decimals"))) {
        bool ok = false;
        const int decimals = parser.value(QStringLiteral("decimals")).trimmed().toInt(&ok);
        if (!ok || decimals < 0 || decimals > 6) {
            fail(tr("« %1 » décimales : choisissez un nombre de 0 à 6").arg(shown(parser.value(QStringLiteral("decimals")))));
            return;
        }
        m_decimals = decimals;
    }
    if (parser.isSet(QStringLiteral("lang")) && m_language.isEmpty()) {
        fail(tr("langue « %1 » inconnue ; choisissez fr ou en").arg(shown(parser.value(QStringLiteral("lang")))));
        return;
    }
    if (parser.isSet(QStringLiteral("lesson"))) {
        bool ok = false;
        const int lesson = parser.value(QStringLiteral("lesson")).trimmed().toInt(&ok);
        if (!ok || lesson < 1 || lesson > LessonCount) {
            fail(tr("leçon « %1 » inconnue ; choisissez un numéro de 1 à %2")
                     .arg(shown(parser.value(QStringLiteral("lesson"))))
                     .arg(LessonCount));
            return;
        }
        m_lesson = lesson;
    }
    m_fullScreen = parser.isSet(QStringLiteral("fullscreen"));
}

void CommandLine::fail(const QString& why)
{
    m_runs = false;
    m_exitCode = 2;
    //: The program's name, then what is wrong with its command line.
    m_message = tr("%1 : %2").arg(m_program, why) + QLatin1Char('\n')
        + tr("Pour la liste des options : %1 --help").arg(m_program) + QLatin1Char('\n');
}

QString CommandLine::helpText() const
{
    QString text = tr("Utilisation : %1 [options]").arg(m_program) + QLatin1Char('\n')
        + tr("KESTRAVO : leçons de relativité restreinte en animations.") + QStringLiteral("\n\n")
        + tr("Options :") + QLatin1Char('\n');

    QList<QPair<QString, QString>> lines;
    int width = 0;
    for (const OptionRow& row : Options) {
        QString names = row.shortName ? QStringLiteral("-%1, ").arg(QLatin1String(row.shortName)) : QString();
        names += dashed(row.longName);
        if (row.valueName)
            names += QStringLiteral(" <%1>").arg(tr(row.valueName));
        width = std::max(width, static_cast<int>(names.size()));
        lines.append({names, tr(row.description)});
    }
    for (const auto& line : lines)
        text += QStringLiteral("  ") + line.first.leftJustified(width + 2) + line.second + QLatin1Char('\n');

    text += QLatin1Char('\n') + tr("Leçons, dans l'ordre du menu « Sujets » :") + QLatin1Char('\n');
    for (int i = 0; i < LessonCount; ++i)
        text += QStringLiteral("  %1  %2\n").arg(i + 1).arg(tr(Lessons[i]));
    text += QLatin1Char('\n') + tr("Scénarios du laboratoire, pour --lab, et leurs grandeurs, pour --set :")
        + QLatin1Char('\n');
    // The quantities' labels in the language the help is written in: the
    // one asked for, else the program's.
    const QString code = m_language.isEmpty() ? Language::instance().current() : m_language;
    const auto language = code == QLatin1String("en") ? laboratory::Language::English : laboratory::Language::French;
    for (const QString& name : laboratory::BuiltInScenarios::names()) {
        text += QStringLiteral("  ") + name + QLatin1Char('\n');
        const laboratory::ReadResult read = laboratory::BuiltInScenarios::load(name);
        if (read.ok())
            for (const laboratory::Quantity& q : read.scenario->quantities)
                text += QStringLiteral("    ") + quantityLine(q, read.scenario->units, language) + QLatin1Char('\n');
    }
    return text;
}

QString CommandLine::quantityLine(const laboratory::Quantity& q, laboratory::Units units,
                                  laboratory::Language language)
{
    const QString unit = laboratory::quantityUnit(q.unit, units);
    // Written as the language writes numbers ("0,8" in French).
    const QLocale locale(language == laboratory::Language::English ? QLocale::English : QLocale::French);
    auto number = [&unit, &locale](double value) {
        const QString written = locale.toString(value, 'g', QLocale::FloatingPointShortest);
        return unit.isEmpty() ? written : written + QLatin1Char(' ') + unit;
    };
    return tr("%1 = %2 (%3), de %4 à %5")
        .arg(q.name, number(q.value), q.label.in(language), number(q.min), number(q.max));
}

QString CommandLine::versionText()
{
    return QStringLiteral("KESTRAVO " KESTRAVO_VERSION "\n")
        + tr("Licence GNU GPL version 3 ou ultérieure <https://www.gnu.org/licenses/gpl.html>.") + QLatin1Char('\n')
        + tr("Logiciel libre : vous pouvez le modifier et le redistribuer ; il est fourni sans aucune garantie.")
        + QLatin1Char('\n');
}

void CommandLine::printMessage() const
{
    // Mistakes go to the error output, which keeps them out of a pipe or file that receives the
    // normal output.
    std::FILE* out = messageIsError() ? stderr : stdout;
    // Converted to the locale's encoding for the terminal; the temporary bytes live until fputs()
    // has returned.
    std::fputs(m_message.toLocal8Bit().constData(), out);
    std::fflush(out);
}

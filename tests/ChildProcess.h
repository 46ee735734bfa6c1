#pragma once
// Runs one test of this binary in a child process, for what ends the program
// (Quit, closing the last window). The child test is named DISABLED_... so an
// ordinary run leaves it out, and it does its work only when KESTRAVO_CHILD
// names it, so a run with --gtest_also_run_disabled_tests skips it too.
//
// The child writes one marker a line on its standard output; the parent reads
// them back.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace child {

constexpr const char* Variable = "KESTRAVO_CHILD";

// True inside the child started for this test.
inline bool isChild(const char* name)
{
    return qEnvironmentVariable(Variable) == QLatin1String(name);
}

// A marker line, written at once so it survives an abrupt end.
inline void mark(const std::string& marker)
{
    std::printf("@%s\n", marker.c_str());
    std::fflush(stdout);
}

struct Result {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QStringList markers; // in the order written
    QString output;      // everything, for the failure message

    bool has(const QString& marker) const { return markers.contains(marker); }
    // Ended by itself, normally, with status 0.
    bool exitedCleanly() const { return finished && status == QProcess::NormalExit && exitCode == 0; }
};

// Runs Suite.DISABLED_name of this binary with KESTRAVO_CHILD=name. The
// timeout only keeps a hung child from hanging the suite. `environment`
// holds more variables for the child, as NAME=value; QT_QPA_PLATFORM among
// them may give the offscreen platform its options (a screen of another
// size: "offscreen:configfile=...").
inline Result run(const char* suite, const char* name, int timeoutMs = 60000, const QStringList& environment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& variable : environment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    env.insert(QString::fromLatin1(Variable), QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=%1.DISABLED_%2").arg(QLatin1String(suite), QLatin1String(name))});

    Result result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    result.status = process.exitStatus();
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    for (const QString& line : result.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('@')))
            result.markers << line.mid(1).trimmed();
    }
    return result;
}

// The scale factors a window is checked at: the usual ones of projectors
// and high-density screens.
inline const char* const ScaleFactors[] = {"1", "1.25", "1.5", "2"};

// Runs Suite.DISABLED_name once at each of ScaleFactors (QT_SCALE_FACTOR),
// with `environment` besides, and expects it to end cleanly having written
// the marker "checked".
// The offscreen platform with one screen of `width` x `height` pixels at 96
// dots per inch, its configuration written into `dir`: the variable to hand
// to run().
inline QString offscreenScreen(const QTemporaryDir& dir, int width, int height)
{
    const QString config = dir.filePath(QStringLiteral("screen-%1x%2.json").arg(width).arg(height));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})").arg(width).arg(height).toUtf8());
    return QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=") + config;
}

inline void expectCheckedAtEachScaleFactor(const char* suite, const char* name, const QStringList& environment = {})
{
    for (const char* factor : ScaleFactors) {
        SCOPED_TRACE(factor);
        const Result result =
            run(suite, name, 60000, QStringList{QStringLiteral("QT_SCALE_FACTOR=%1").arg(QLatin1String(factor))} + environment);
        EXPECT_TRUE(result.exitedCleanly()) << result.output.toStdString();
        EXPECT_TRUE(result.has(QStringLiteral("checked"))) << result.output.toStdString();
    }
}

} // namespace child

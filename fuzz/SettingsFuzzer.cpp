// Whatever the settings file holds, reading it gives each key's value within
// its range or the fallback, and saving over it leaves a file that reads
// back as what was saved.

#include "QuietQt.h"

#include "desktop/Settings.h"

#include <QByteArray>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& key)
{
    std::fprintf(stderr, "settings fuzzer: %s (%s)\n", what, key.toUtf8().constData());
    std::abort();
}

// A new name for every input: Qt keeps what it parsed of a file by its name,
// size and time, and two inputs written within the same moment could
// otherwise be taken for one.
QString settingsFile()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kestravo-fuzz-XXXXXX"));
    static unsigned long long count = 0;
    if (!dir.isValid())
        fail("no temporary folder", dir.path());
    return dir.filePath(QStringLiteral("kestravo-%1.conf").arg(++count));
}

// Every typed read the program makes, on every key; each must stay in range.
void readAll(const Settings& settings)
{
    const QStringList words{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("fr")};
    for (const QString& key : Settings::knownKeys()) {
        settings.contains(key);
        settings.boolValue(key, false);
        const int i = settings.intValue(key, 3, -5, 40);
        if (i < -5 || i > 40)
            fail("an integer out of its range", key);
        const double r = settings.realValue(key, 1.0, 0.25, 8.0);
        if (!(r >= 0.25 && r <= 8.0))
            fail("a real number out of its range", key);
        const QString w = settings.choice(key, QStringLiteral("fr"), words);
        if (!words.contains(w))
            fail("a word that is none of the allowed ones", key);
        settings.bytes(key);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // As in the program: a stored value may name a type of Qt Gui or
    // Widgets (a @Variant of a bitmap, a size policy), which only their
    // application object can make.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quietQtWarnings();
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = settingsFile();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            fail("the input could not be written", path);
    }
    {
        Settings settings(path);
        readAll(settings);
        settings.setValue(QString::fromLatin1(Settings::Key::Zoom), 2.5);
        settings.setValue(QString::fromLatin1(Settings::Key::WindowGeometry), QByteArray("\x01\x02\xff", 3));
        if (!settings.save())
            fail("the settings could not be saved", path);
    }
    Settings reread(path);
    if (!reread.loaded())
        fail("the saved file does not read as settings", path);
    readAll(reread);
    if (reread.realValue(QString::fromLatin1(Settings::Key::Zoom), 1.0, 0.25, 8.0) != 2.5)
        fail("a saved value did not come back", QString::fromLatin1(Settings::Key::Zoom));
    if (reread.bytes(QString::fromLatin1(Settings::Key::WindowGeometry)) != QByteArray("\x01\x02\xff", 3))
        fail("saved bytes did not come back", QString::fromLatin1(Settings::Key::WindowGeometry));
    QFile::remove(path);
    return 0;
}

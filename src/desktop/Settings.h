#pragma once
// What the program remembers from one run to the next, in the user's settings
// file (~/.config/kestravo/kestravo.conf, or under $XDG_CONFIG_HOME). Every
// read checks the stored value and falls back to the given default when it is
// missing, of the wrong kind or out of range, so a damaged or unreadable file
// gives the defaults and never stops the program. A file that cannot be read
// as settings at all is replaced by the next save; lines that are none of the
// program's keys are dropped then: only the keys below, and those of the
// options remembered with keep(), are ever written back. A file
// far larger than any the program writes, or one holding values of a kind it
// never writes (Qt's "@Variant(", whose bytes Qt would turn into any of its
// types, a length read there asking for gigabytes), is set aside under
// another name, with a message on the error output, and the defaults are used.
//
// A new setting needs a key here (and in knownKeys()) and a typed read where
// it is used.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSettings;

class Settings {
public:
    // The keys in use.
    struct Key {
        static constexpr const char* WindowGeometry = "window/geometry";
        static constexpr const char* FullScreen = "window/fullScreen";
        static constexpr const char* Presentation = "window/presentation";
        static constexpr const char* Zoom = "view/zoom";
        static constexpr const char* FitToWindow = "view/fitToWindow";
        static constexpr const char* SpeedIndex = "animation/speedIndex";
        static constexpr const char* Language = "language";
        static constexpr const char* NewLessonStops = "classroom/newLessonStops";
        static constexpr const char* CalibratedHands = "view/calibratedHands";
        static constexpr const char* LargeDisplay = "view/largeDisplay";
        static constexpr const char* HighContrast = "view/highContrast";
        static constexpr const char* DiagramHyperbolae = "diagram/hyperbolae";
        static constexpr const char* DiagramSimultaneity = "diagram/simultaneity";
        static constexpr const char* DiagramDockSide = "diagram/dockSide";
        static constexpr const char* HandoutFolder = "Handout/folder";
        static constexpr const char* WorksheetAnswers = "worksheet/answers";
        static constexpr const char* WorksheetDecimals = "worksheet/decimals";
        static constexpr const char* WorksheetFractions = "worksheet/fractions";
        static constexpr const char* WorksheetInkSaving = "worksheet/inkSaving";
        static constexpr const char* WorksheetPaper = "worksheet/paper";
        // Written by the laboratory's window itself (LaboratoryWindow::GeometryKey, MaximisedKey, LargeDisplayKey).
        static constexpr const char* LaboratoryGeometry = "laboratory/geometry";
        static constexpr const char* LaboratoryMaximised = "laboratory/maximised";
        static constexpr const char* LaboratoryLargeDisplay = "laboratory/largeDisplay";
    };
    // Every key the program writes; the others are dropped when the file is
    // written, but for those kept with keep().
    static QStringList knownKeys();
    void keep(const QString& key);

    // A file larger than this is set aside unread.
    static constexpr qint64 MaxFileSize = 1024 * 1024;
    // Where a file too large is set aside: its name with this added.
    static constexpr const char* SetAsideSuffix = ".trop-grand";
    // Where a pipe or a device found in the file's place is set aside.
    static constexpr const char* NotAFileSuffix = ".pas-un-fichier";
    // Where a file holding values the program never writes is set aside.
    static constexpr const char* ForeignSuffix = ".valeurs-inconnues";
    // Files set aside earlier are kept: the next takes ".trop-grand.2" and so
    // on up to this; past it, a file too large is ignored where it is.
    static constexpr int MaxSetAside = 9;
    // The user's file set aside now if too large: main() calls it before
    // anything reads the settings. Needs no application object.
    static void setAsideUserFileIfTooLarge();

    // The user's settings (organisation and application "kestravo").
    Settings();
    // A settings file of one's choosing (INI format), as tests use.
    explicit Settings(const QString& fileName);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // False when the file could not be read or held no valid settings: every
    // read then gives its default.
    bool loaded() const { return m_loaded; }
    QString fileName() const;

    bool contains(const QString& key) const;
    bool boolValue(const QString& key, bool fallback) const;
    int intValue(const QString& key, int fallback, int min, int max) const;
    double realValue(const QString& key, double fallback, double min, double max) const;
    // One of the allowed words, or the fallback.
    QString choice(const QString& key, const QString& fallback, const QStringList& allowed) const;
    QByteArray bytes(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    // Writes what changed to the file now; false when it could not.
    bool save();

private:
    // Sets a file too large, one holding values of a kind the program never
    // writes, or a pipe or a device, aside; false when it stays in the way.
    static bool setAsideIfTooLarge(const QString& file);
    void open();

    std::unique_ptr<QSettings> m_store;
    bool m_loaded = true;
    bool m_replace = false;
    QStringList m_kept;
    bool m_changed = false;
};

#include "platform/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <cmath>

namespace {

const char* const SansFamily = "Liberation Sans"; // metric twin of Arial
const char* const SerifFamily = "P052";           // a Palatino-style book face

const char* const FontFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/opentype/urw-base35/P052-Roman.otf",
    "/usr/share/fonts/opentype/urw-base35/P052-Bold.otf",
};

} // namespace

namespace Fonts {

void install()
{
    for (const char* file : FontFiles) {
        // A missing file is skipped, so a machine without these packages still starts and gets
        // whatever Qt matches to the family name.
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(SansFamily));
    QFont::insertSubstitution(QStringLiteral("Arial"), QString::fromLatin1(SansFamily));
    QFont::insertSubstitution(QStringLiteral("Book Antiqua"), QString::fromLatin1(SerifFamily));
}

QString familyFor(const QString& designFamily)
{
    if (designFamily == QLatin1String("Book Antiqua"))
        return QString::fromLatin1(SerifFamily);
    return QString::fromLatin1(SansFamily);
}

QFont toQFont(const DesignFont& design, double zoom)
{
    QFont font(familyFor(design.family));
    // 9 points give 9 * 96 / 72 = 12 pixels, or 18 at zoom 1.5. The floor of 1 is needed because
    // Qt rejects a pixel size of zero.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(design.points * 96.0 / 72.0 * zoom))));
    font.setBold(design.bold);
    font.setStyleHint(design.family == QLatin1String("Book Antiqua") ? QFont::Serif : QFont::SansSerif);
    return font;
}

} // namespace Fonts

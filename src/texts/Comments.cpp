#include "texts/Comments.h"

#include "platform/Label.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace {

// The user's locale, without thousands separators: "1000", not "1 000".
QLocale plainLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A single-precision value in its shortest decimal form: the fewest digits
// that read back as the same single (so 0.1f is "0.1", not
// "0.100000001490116"), no exponent, no trailing zeros, and the decimal
// separator of the locale.
QString shortest(const QLocale& locale, num::Single value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return locale.toString(static_cast<double>(value), 'g', QLocale::FloatingPointShortest);
    // The shortest digits, read as a double, format back to the same digits.
    const double decimal = QByteArray(buffer, static_cast<int>(result.ptr - buffer)).toDouble();
    return locale.toString(decimal, 'f', QLocale::FloatingPointShortest);
}

} // namespace

void Comments::VelocityTrain(Label& lblComnt, num::Single distance, num::Int16 clock1, num::Int16 clock2) const
{
    const QLocale locale = plainLocale();
    // The readings' difference as a 16-bit number (saturated rather than
    // wrapped if the readings are too far apart).
    const num::Int16 elapsed = num::toInt16(static_cast<double>(clock1) - static_cast<double>(clock2));

    const QString distanceText = shortest(locale, distance);
    const QString later = locale.toString(clock1);
    const QString earlier = locale.toString(clock2);

    const num::Single speed = distance / static_cast<num::Single>(elapsed);
    // Equal readings (or a quotient out of range) give no speed to show: the
    // line keeps the measured values and leaves out "  =  ... m/s", so the
    // panel never shows "inf" or "nan".
    if (elapsed == 0 || !std::isfinite(speed)) {
        lblComnt.SetCaption(tr("V = %1 m / (%2 - %3) s").arg(distanceText, later, earlier));
        return;
    }

    // Round to one decimal through the "0.0" text of the locale and read it
    // back. A speed exactly halfway between two tenths goes away from zero
    // (1.25 -> 1.3, -1.25 -> -1.3): the tenths are counted on the exact binary
    // value (a single times 10 is exact in double precision), so the result
    // does not depend on how the formatter breaks ties.
    const double tenths = std::round(static_cast<double>(speed) * 10.0);
    const QString oneDecimal = locale.toString(tenths / 10.0, 'f', 1);
    bool ok = false;
    num::Single rounded = locale.toFloat(oneDecimal, &ok);
    if (!ok)
        rounded = num::toSingle(tenths / 10.0);

    lblComnt.SetCaption(tr("V = %1 m / (%2 - %3) s  =  %4 m/s")
                            .arg(distanceText, later, earlier, shortest(locale, rounded)));
}

QString Comments::Titel1() const
{
    return tr("Mesure de la vitesse relative du train dans un référentiel lié aux rails\r"
              "Les deux chronomètres sont synchronisés\r"
              "A noter que les temps et la distance sont mesurés dans le même référentiel.");
}

QString Comments::Titel2() const
{
    return tr("La même vitesse relative est mesurée dans un référentiel lié au train\r"
              "Les deux chronomètres synchronisés mesurent le temps "
              "de passage d'un pylône.");
}

QString Comments::Titel3() const
{
    return tr("Mesure d'une longueur en mouvement.\r"
              "La vitesse relative des référentiels étant connue, v = 100 m/s, "
              "il suffit de mesurer le temps de passage "
              "pour déterminer la longueur du train.");
}

QString Comments::Title4() const
{
    return tr("Nous observons deux événements : le front du train se trouve en face de "
              "l'horloge A (origine des temps), ensuite en face de l'horloge B. "
              "Les voyageurs du train mesurent l'intervalle de temps qui sépare les deux événements "
              "à l'aide d'une seule horloge : ils mesurent leur temps propre. Les observateurs à l'extérieur doivent "
              "utiliser deux horloges synchronisées A et B : ils mesurent un temps impropre.");
}

QString Comments::Title5() const
{
    return tr("Le temps impropre (5s) est supérieur au temps propre (3s) : dilatation du temps.\r"
              "Dans le référentiel des rails, on peut retrouver le "
              "temps propre si on tient compte du temps x/c que met la lumière "
              "pour parcourir la distance qui sépare les deux horloges A et B. \r"
              "Temps propre au carré : 5*5 - 4*4 = 3*3. Vitesse relative : V/c = 4 s /5 s = 0,8. ");
}

QString Comments::Title6() const
{
    return tr("Vitesse relative: V/c = 0,8.\r"
              "Les horloges de Bob et de Bill sont synchronisées. "
              "Nous considérons les événements : l'horloge A se trouve en face de Bob (origine des temps), "
              "ensuite en face de Bill. \r"
              "L'horloge A mesure son temps propre. ");
}

QString Comments::Title7() const
{
    return tr("Bob et Bill peuvent déterminer le temps propre de l'horloge A : "
              " 3*3 - 2,4*2,4 = 1,8*1,8.  \r"
              "Après 3 s (réf. train) Bob se trouve en face de l'horloge B qui indique 5 s "
              "tandis que Bill se trouve en face de l'horloge A qui donc indique 1,8 s. "
              "Les deux événements <<Bob en face de B>> et <<Bill en face de A>> qui sont simultanés "
              "dans le référentiel du train ne le sont plus dans le référentiel des rails.");
}

QString Comments::Title8() const
{
    return tr("Quel temps indique l'horloge A dans le référentiel du train si V/c = 0,8?\r"
              "Dans le référentiel du train, la distance AB est en mouvement donc contractée :  "
              "x/c = 0,8*3 s = 2,4 s.\r"
              "Ainsi, pour lire l'horloge A au moment où le front du train se trouve en face de B "
              "(retenons que B indique 5 s), "
              "un deuxième voyageur doit s'installer à une distance de x/c = 2,4 s du premier voyageur.");
}

#include "scene/Rockets.h"

#include "platform/DrawingSurface.h"
#include "platform/Label.h"

#include <QString>

namespace {

// The text of case Index, or a null string for any other Index. A line break
// is a lone carriage return.
QString caseText(num::Int16 Index)
{
    switch (Index) {
    case 0:
        return Rockets::tr("Cas non relativiste:\r"
                           "Les vitessent s'ajoutent algébriquement. Les signaux arrivent "
                           "simultanément dans les deux vaisseaux.");
    case 1:
        return Rockets::tr("Cas relativiste: référentiel lié aux vaisseaux.\r"
                           "Les astronautes sont au repos dans leur référentiel. "
                           "Les signaux arrivent simultanément.");
    case 2:
        return Rockets::tr("Cas relativiste: référentiel labo.\r"
                           "La vitesse des signaux lumineux ne s'ajoute pas à la vitesse du vaisseau "
                           "central (deuxième postulat). "
                           "Ainsi, le premier astronaute fuit le signal tandis que l'autre se rapproche "
                           "du signal. Conséquence: les deux événements ne sont pas simultanés dans le "
                           "référentiel du labo.");
    default:
        return QString();
    }
}

} // namespace

void Rockets::Rocket(DrawingSurface& MyPicture, num::Single xG, num::Single yG, bool left) const
{
    using num::Int16;

    const Int16 a = left ? 1 : -1; // direction of the nose
    const Int16 n = 18;            // line spacings across the body

    // Sizes in whole units from the surface's width in pixels: 38 long, 19 high
    // and one unit between lines on the main picture.
    const Int16 b = num::intDiv16(MyPicture.Width(), 15);
    const Int16 w = b / 20;
    const Int16 h = w / 2;
    const Int16 l = h / n;

    const Int16 xr = num::toInt16(num::toSingle(xG - static_cast<double>(a * w / 2)));
    Int16 xf = num::toInt16(num::toSingle(xG + static_cast<double>(a * w / 2)));
    Int16 y = num::toInt16(num::toSingle(yG + static_cast<double>(h / 2)));

    // Top to bottom: each line reaches 3 units further until the middle (the
    // nose tip), then 3 units less; the grey lightens to white in the middle
    // and darkens again.
    int g = 0;
    for (int i = 0; i <= n; ++i) {
        MyPicture.DrawLine(xr, y, xf, y, Color(g, g, g));
        y = static_cast<Int16>(y - l);
        if (i <= n / 2) {
            xf = static_cast<Int16>(xf + 3 * a * l);
            g += 28;
        } else {
            xf = static_cast<Int16>(xf - 3 * a * l);
            g -= 28;
        }
    }

    // Fins along the top edge, the middle and the bottom edge, reaching past the rear.
    MyPicture.SetDrawWidth(3);
    const Color finGrey(100, 100, 100);
    const num::Single x1 = num::toSingle(xG + static_cast<double>(a * (6 - w)));
    const num::Single x2 = num::toSingle(xG - static_cast<double>(a * w / 5));
    const num::Single yTop = num::toSingle(yG + static_cast<double>(h / 2));
    const num::Single yBottom = num::toSingle(yG - static_cast<double>(h / 2));
    MyPicture.DrawLine(x1, yG, x2, yG, finGrey);
    MyPicture.DrawLine(x1, yTop, x2, yTop, finGrey);
    MyPicture.DrawLine(x1, yBottom, x2, yBottom, finGrey);
    MyPicture.SetDrawWidth(1);
}

void Rockets::Comments(Label& lbLabel, num::Int16 Index) const
{
    const QString text = caseText(Index);
    if (!text.isNull())
        lbLabel.SetCaption(text);
    lbLabel.SetVisible(true);
}

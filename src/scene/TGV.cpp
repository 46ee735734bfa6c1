#include "scene/TGV.h"

#include "platform/DrawingSurface.h"

#include <cmath>

namespace {

const Color Black(0, 0, 0);
const Color UpperPink(255, 155, 155);
const Color WindowGrey(230, 230, 230);

// Lower half of a car, line i of 0..100 from bottom to top: pink that lightens
// towards the middle line i = 50 and darkens again above it.
Color shading(int i)
{
    const int g = i <= 49 ? 155 + i : 255 - i;
    return Color(255, g, g);
}

} // namespace

num::Single TGV::WagonLength() const
{
    const double a = m_alpha;
    const double r = m_radius;
    return num::toSingle(r + r * (2.0 * std::sin(a) - 1.0) / std::cos(a));
}

void TGV::Train(DrawingSurface& pict, num::Single x0, num::Single y0) const
{
    const num::Single L = WagonLength();
    Nose(pict, x0, y0, num::FlagFalse);
    Wagon(pict, x0, y0, m_radius);
    Wagon(pict, num::toSingle(x0 + static_cast<double>(L)), y0, m_radius);
    Wagon(pict, num::toSingle(x0 + 2.0 * L), y0, m_radius);
    Nose(pict, num::toSingle(x0 + 3.0 * L), y0, num::FlagTrue);

    const num::Single rail = num::toSingle(y0 - 2.0);
    pict.DrawLine(0, rail, pict.ScaleWidth(), rail, Black);
}

void TGV::Wagon(DrawingSurface& pict, num::Single xLeft, num::Single yBottom, num::Single halfHeight) const
{
    const double x = xLeft;
    const double y = yBottom;
    const double h = halfHeight;
    const double L = WagonLength();

    // Lower half: 101 lines, each rising by d over the car's length, so the
    // stack of them fills the half without gaps.
    const num::Single d = num::toSingle(h / 100.0);
    num::Single yy = yBottom;
    for (int i = 0; i <= 100; ++i) {
        yy = num::toSingle(static_cast<double>(yy) + d);
        pict.DrawLine(x, yy, num::toSingle(x + L), num::toSingle(static_cast<double>(yy) + d), shading(i));
    }

    pict.SetFillStyle(1);

    const num::Single right = num::toSingle(x + L);
    const num::Single middle = num::toSingle(y + h);
    const num::Single roof = num::toSingle(y + 2.0 * h);
    pict.FillBox(x, middle, right, roof, UpperPink);
    // The window band sits 4 units in from both ends and from the roof.
    pict.FillBox(num::toSingle(x + 4.0), middle, num::toSingle(x + L - 4.0), num::toSingle(y + 2.0 * h - 4.0),
                 WindowGrey);

    pict.DrawBox(x, y, right, middle, Black);
    pict.DrawBox(x, middle, right, roof, Black);
}

void TGV::Nose(DrawingSurface& pict, num::Single xJoint, num::Single yBottom, num::Flag isFront) const
{
    const double x = xJoint;
    const double y = yBottom;
    const double L = WagonLength();
    const double r = m_radius;
    const double alpha = m_alpha;

    // The front end car extends right of its joint, the rear one left.
    const double s = isFront != num::FlagFalse ? 1.0 : -1.0;

    const num::Single xe = num::toSingle(x + s * L);                          // tip
    const num::Single xc = num::toSingle(xe - s * r);                         // arc centre, on the bottom line
    const num::Single xt = num::toSingle(xc + s * r * std::cos(alpha));       // upper end of the arc
    const num::Single yt = num::toSingle(y + r * std::sin(alpha));
    const num::Single yr = num::toSingle(y + 2.0 * r);                        // roof

    // Horizontal lines from the arc back to the joint edge, up to the waist.
    for (int i = 0; i <= 100; ++i) {
        const num::Single theta = num::toSingle(i * alpha / 100.0);
        const num::Single px = num::toSingle(xc + s * r * std::cos(static_cast<double>(theta)));
        const num::Single py = num::toSingle(y + r * std::sin(static_cast<double>(theta)));
        pict.DrawLine(px, py, x, py, shading(i));
    }

    pict.DrawLine(x, y, xe, y, Black);   // bottom
    pict.DrawLine(xt, yt, x, yr, Black); // slanted top
    pict.DrawLine(xt, yt, x, yt, Black); // waist
    pict.DrawLine(x, yr, x, y, Black);   // joint edge

    const num::Single pi = num::toSingle(num::Pi);
    if (isFront != num::FlagFalse)
        pict.DrawArc(xc, y, r, Black, 0, alpha);
    else
        pict.DrawArc(xc, y, r, Black, num::toSingle(static_cast<double>(pi) - alpha), pi);
}

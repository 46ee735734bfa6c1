#pragma once
// The window design names fonts that Linux does not have. Each is mapped to a
// close free font from Debian's packages, loaded from its file when present,
// and sized in pixels (96 per inch, 15 twips to a pixel) so the layout does not
// depend on the screen's reported resolution.

#include "platform/DesignFont.h"

#include <QFont>

namespace Fonts {

// Loads the free fonts and registers the substitutions; call once after the
// application object exists.
void install();

// The free family that stands in for a design family.
QString familyFor(const QString& designFamily);

QFont toQFont(const DesignFont& design, double zoom = 1.0);

} // namespace Fonts

#pragma once
// A font as the window design names it: family, size in points and weight.
// Fonts::toQFont turns it into the free font that stands in for it.

#include <QString>

struct DesignFont {
    QString family = QStringLiteral("MS Sans Serif");
    double points = 8.25;
    bool bold = false;
};

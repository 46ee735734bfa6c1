#pragma once
// Small helpers shared by the tests.
#include "platform/Color.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const Color& c)
{
    return os << '(' << c.red << ", " << c.green << ", " << c.blue << ')';
}

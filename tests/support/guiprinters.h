#pragma once

// The printers of the core tests, and those of the Qt Gui values the editing and
// widget tests compare. Forced into every editing and widget test file, like
// qtprinters.h into the core tests.

#include "support/qtprinters.h"

#include <QColor>

inline void PrintTo(const QColor &colour, std::ostream *out)
{
    *out << "rgba(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ", "
         << colour.alpha() << ")";
}

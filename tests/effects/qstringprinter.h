#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest show texts in failure messages instead of their bytes.
// Internal linkage, so that another folder's printer cannot clash with it.
static inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

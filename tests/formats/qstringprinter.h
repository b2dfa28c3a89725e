#pragma once

#include "model/subtitlemodel.h"

#include <QString>

#include <ostream>

// Lets GoogleTest show texts and lines in failure messages instead of their bytes.
// Internal linkage, so that another folder's printer cannot clash with it.
static inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

static inline void PrintTo(const SubtitleModel &line, std::ostream *os)
{
    *os << '{';
    for (int p = 0; p < SubtitleModel::propertyCount; ++p) {
        const QString value = line.value(SubtitleModel::Property(p));
        *os << (p ? ", " : "")
            << (value.isNull() ? std::string("(none)") : '"' + value.toStdString() + '"');
    }
    *os << '}';
}

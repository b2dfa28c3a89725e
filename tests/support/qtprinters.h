#pragma once

// Readable failure messages for the Qt and subtitle values the tests compare.
// Every test file gets this header (a forced include), so all of them instantiate
// GoogleTest's printers alike; printers declared in some files only would leave
// the choice among the merged instantiations to the linker.

#include "model/styleentry.h"
#include "model/subtitlemodel.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << (text.isNull() ? std::string("(none)") : '"' + text.toStdString() + '"');
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        *out << (i ? ", " : "");
        PrintTo(list.at(i), out);
    }
    *out << '}';
}

inline void PrintTo(const SubtitleModel &line, std::ostream *out)
{
    *out << '{';
    for (int p = 0; p < SubtitleModel::propertyCount; ++p) {
        *out << (p ? ", " : "");
        PrintTo(line.value(SubtitleModel::Property(p)), out);
    }
    *out << '}';
}

inline void PrintTo(const StyleEntry &style, std::ostream *out)
{
    *out << '{' << style.key.toStdString() << ", " << style.value.toStdString() << '}';
}

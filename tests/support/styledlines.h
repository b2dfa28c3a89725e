#pragma once

#include "model/subtitledata.h"

#include <QStringList>

// One line per name, in this order, each of that style and nothing else.
inline LineList linesStyled(const QStringList &names)
{
    LineList lines;
    for (const QString &name : names) {
        SubtitleModel line;
        line.setStyleName(name);
        lines.append(line);
    }
    return lines;
}

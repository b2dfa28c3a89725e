#pragma once

#include "model/subtitledata.h"

#include <QString>
#include <QStringView>

// SubRip text. Reading finds every block "time --> time, text, empty line" and
// ignores everything else; writing gives the standard layout with CR LF row ends.
namespace SrtFormat {

// Appends one line per recognised block to |array|; numbers them 1, 2, 3...
void parseSRT(QStringView text, LineList &array);

// "%d\r\n%@ --> %@\r\n%@\r\n\r\n" for each line, numbered by position from 1.
QString write(const LineList &array);

} // namespace SrtFormat

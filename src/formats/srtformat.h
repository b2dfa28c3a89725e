#pragma once

#include "model/subtitledata.h"

#include <QString>
#include <QStringView>

// SubRip text. Reading finds every block "time --> time, text, empty line" and
// ignores everything else; writing gives the standard layout with CR LF row ends.
namespace SrtFormat {

// Appends one line per recognised block to |array|; numbers them 1, 2, 3...
// Finds exactly what the SRT block expression finds (see srtformat.cpp).
void parseSRT(QStringView text, LineList &array);

// "%d\r\n%@ --> %@\r\n%@\r\n\r\n" for each line, numbered by position from 1.
QString write(const LineList &array);

// The same for the lines [from, to) of |array|, appended to |out| and numbered
// from + 1 on: lets a large file be written and encoded piece by piece.
void appendLines(QString &out, const LineList &array, qsizetype from, qsizetype to);
// An upper estimate of what appendLines adds, for reserving.
qsizetype estimatedSize(const LineList &array, qsizetype from, qsizetype to);

} // namespace SrtFormat

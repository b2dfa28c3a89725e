#pragma once

#include "cli/subtitlesummary.h"
#include "formats/subtitleformat.h"
#include "formats/textdecoding.h"
#include "model/subtitledata.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// How the commands read INPUT: as the editor opens a file.
namespace CommandLine {

// The format INPUT is read in: by its extension; standard input has none, so there
// a script's section headings tell ASS from SRT.
SubtitleFormat formatOfInput(const QString &path, QStringView text);

// INPUT decoded as the editor decodes a file it opens, or nothing (with |error| set)
// when it cannot be read or decoded. Only a regular file is read: a device or a
// FIFO could be endless or never end. |charset|, given with --input-encoding,
// replaces detection; its bytes must all be valid there.
std::optional<DecodedText> decodeInput(const QString &path, const QString &charset, QString *error);

// Text in which no subtitle line is found converts to an empty output, which in
// place would destroy the input: it is refused as the editor refuses to open it.
bool holdsLines(const QString &path, const DecodedText &decoded, SubtitleFormat format,
                QString *error);

// "PATH：跳过 N 行（第 … 行）" on standard error when |rows| is not empty.
void reportSkippedRows(const QString &path, const QList<qsizetype> &rows);

// Reads INPUT as the editor opens it. Returns what it holds, or nothing (with
// |error| set) when the file cannot be read or decoded or holds no subtitle line.
std::optional<SubtitleSummary> readInput(const QString &path, const QString &charset,
                                         QString *error);

} // namespace CommandLine

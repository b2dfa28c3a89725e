#pragma once

#include "batchsummary.h"
#include "keyvaluetools.h"

#include "formats/subtitleformat.h"

#include <QList>

#include <optional>

// Converting every file of the list to SRT or ASS with the batch tool's own rules.
namespace SubtitleExport {

// The target format chosen by a pop-up position: 1 SRT, anything else ASS.
SubtitleFormat targetAt(int position);

// The header the sheet starts with: [Script Info] (ScriptType v4.00+),
// [V4+ Styles] with a Default style, and the [Events] Format row, CR LF row ends.
QString defaultAssHeader();

// The output path of |entry|: outURl + "/" + names without extension + ".srt" or ".ass".
QString outputPath(const KeyValueTools &entry, SubtitleFormat target);

// The format the batch tool reads a file named |name| in: SRT when its extension is
// "srt" in any case, ASS otherwise.
SubtitleFormat inputFormat(const QString &name);

// Whether the output of a file named |name| starts with the typed header: an SRT
// input converted to ASS. A script converted to ASS keeps its own header.
bool takesTypedHeader(const QString &name, SubtitleFormat target);

// The output text for the decoded |text| of a file named |name|, read as
// inputFormat(name). SRT output and ASS output of SRT input follow the tool's own
// rules (SubtitleLinesText); a script converted to ASS keeps its header, styles,
// comment lines and kept sections, written by the document's writer. Rows that
// cannot be carried over are counted in |skippedRows|.
QString convertText(const QString &text, const QString &name, SubtitleFormat target,
                    const QString &header, qsizetype *skippedRows);

// Converts every entry into outputPath(entry, target), replacing earlier outputs,
// after creating |outputFolder|. |header| starts the ASS output of every SRT input,
// which the summary's note counts. Files that cannot be read, decoded, converted or
// written, and files in which no subtitle line is found, are skipped, and so is an entry
// whose output an earlier entry already writes (ep01.srt and ep01.ass to one
// target); rows that cannot be carried over are left out and counted. A |charset|
// replaces detection.
BatchSummary startExportSubtitle(const QList<KeyValueTools> &entries, SubtitleFormat target,
                                 const QString &header, const QString &outputFolder,
                                 const BatchProgress &progress = {},
                                 const QString &charset = QString());

} // namespace SubtitleExport

#pragma once

#include "model/subtitledata.h"
#include "readoutcome.h"

#include <QList>
#include <QString>
#include <QStringView>

// WebVTT. A cue becomes a line: its identifier the line's actor (名称), its settings
// ("align:start line:10%") the line's effect, its text kept as written
// (TextMarkup::WebVtt). The header and the NOTE, STYLE and REGION blocks before the
// first cue are kept as sections; a NOTE between cues becomes a comment line with
// the times of the cue before it. Writing gives them all back, in UTF-8 with LF
// row ends, times always "hh:mm:ss.ttt"; the lines of other files have their
// override tags made <i> <b> <u> (the others go), and their actor as the voice
// (<v Actor>).
namespace VttFormat {

// Appends to |data|. A text that does not start with "WEBVTT", or a cue whose
// timing row cannot be read, is refused with its row number; other blocks that are
// no cue are passed over, their first rows going to |skippedRows| when given.
ReadOutcome parse(QStringView text, SubtitleData &data, QList<qsizetype> *skippedRows = nullptr);

QString write(const SubtitleData &data);

// The time of a cue timing: "mm:ss.ttt" or "hh:mm:ss.ttt" (hours of any length);
// nothing for any other text.
std::optional<qint64> readTime(QStringView text);
// "hh:mm:ss.ttt".
QString timeText(qint64 ms);

// Whether a kept section is one of WebVTT's blocks (the header included).
bool isVttBlock(const KeptSection &section);

} // namespace VttFormat

#pragma once

#include "model/subtitledata.h"

#include <QString>
#include <QStringView>

namespace AssFormat {

// Reads header values (from the first twenty lines, a CR LF pair being one line
// break), Style rows and Dialogue rows, appending to |data| without clearing it first.
// Dialogue rows with fewer than ten fields, or whose Start or End is not a time, are
// skipped; times become TimeCodes ("0:00:01.5" gives "00:00:01,500").
void parseASS(QStringView text, SubtitleData &data);

// The whole script with CR LF row ends.
QString write(const SubtitleData &data);

// The script in two pieces, for writing a large file piece by piece:
// the [Script Info] and [V4+ Styles] sections and the [Events] heading, then the
// Dialogue rows of the lines [from, to).
void appendHeader(QString &out, const SubtitleData &data);
void appendDialogues(QString &out, const LineList &array, qsizetype from, qsizetype to);
// An upper estimate of what appendDialogues adds, for reserving.
qsizetype estimatedDialoguesSize(const LineList &array, qsizetype from, qsizetype to);

// A line's text for a Dialogue row: each line break (CR LF counts as one) becomes "\N".
QString getFormatAssSub(QStringView text);

// The Start/End text of a row from an ASS time, trimmed: H:MM:SS.cc with one or two
// hour digits, one or two minute and second digits and zero to three fraction digits.
// Empty when |assTime| is not such a time.
QString timeCodeFromAssTime(QStringView assTime);

// An ASS Start/End field from a TimeCode: characters 2 to 11 with "," made ".";
// both hour digits when the hour is 10 or more.
QString assTimeFromTimeCode(QStringView timeCode);

} // namespace AssFormat

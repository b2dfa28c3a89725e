#pragma once

#include "model/subtitledata.h"

#include <QString>
#include <QStringView>

namespace AssFormat {

// Reads header values (from the first twenty lines), Style rows and Dialogue rows,
// appending to |data| without clearing it first.
void parseASS(QStringView text, SubtitleData &data);

// The whole script with CR LF row ends.
QString write(const SubtitleData &data);

// A line's text for a Dialogue row: each line break (CR LF counts as one) becomes "\N".
QString getFormatAssSub(QStringView text);

// An ASS Start/End field from a TimeCode: characters 2 to 11 with "," made ".";
// both hour digits when the hour is 10 or more.
QString assTimeFromTimeCode(QStringView timeCode);

} // namespace AssFormat

#pragma once

#include "model/subtitledata.h"

#include <QStringView>

#include <optional>

// The line that 跳转到行 goes to, from what the user typed: a line number (its
// position in the list, from 1) or a time.
namespace LineJump {

// A time as typed: hours, minutes and seconds ("00:01:02,500"), minutes and
// seconds ("1:02.5") or seconds with a fraction ("62.5"), read as an SRT time is.
// Nothing for any other text, and for a number alone (that is a line number).
std::optional<qint64> typedTime(QStringView typed);

// The row to go to: for a number, that line (the first or last line when the
// number lies beyond them); for a time, the first line showing at that time, else
// the first that starts after it, else the last line. Nothing for an empty list or
// a text that is neither.
std::optional<int> targetRow(const LineList &lines, QStringView typed);

} // namespace LineJump

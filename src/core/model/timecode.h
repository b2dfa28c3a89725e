#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A subtitle time as text, laid out "HH:mm:ss,SSS" (12 characters). Lines keep
// their times as text; these two functions convert where arithmetic needs numbers.
namespace TimeCode {

// Milliseconds of a time text: hours:minutes:seconds,milliseconds. Each piece is
// read leniently (leading blanks, an optional sign, digits up to the first other
// character; no digits counts 0), a full stop works like the comma and a missing
// piece counts 0. Numbers too large for the arithmetic saturate instead of wrapping.
qint64 convertStringTosmTime(QStringView text);

// Milliseconds of a time text in the usual layout, "HH:mm:ss,SSS" (or "." for ","),
// digits only: nothing for any other text. It reads what convertStringTosmTime reads
// but without splitting the text into a list; a pass over a large file reads two
// times per line.
std::optional<qint64> fixedLayoutMs(QStringView text);

inline constexpr qint64 msPerHour = 3600000;
// The latest time the layout holds, 99:59:59,999: subtitles of a long recording run
// past 24 hours, so times count on instead of wrapping at midnight.
inline constexpr qint64 maxMs = 100 * msPerHour - 1;

// |ms| held within the times the layout can show, 0 to maxMs.
qint64 clampedMs(qint64 ms);

// The time text of |ms| milliseconds. A count below 0 gives "00:00:00,000" and one
// past maxMs gives "99:59:59,999", so that arithmetic on times saturates.
QString convertTimeToString(qint64 ms);

} // namespace TimeCode

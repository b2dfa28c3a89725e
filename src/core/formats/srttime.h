#pragma once

#include <QtGlobal>

// The times of an SRT time row, read as leniently as the files out there need:
// hours, minutes and seconds of any number of decimal digits, joined by ':' or the
// full-width '：', then optionally ',' '.' '，' or '．' and a fraction.
namespace SrtTime {

struct Reading
{
    const char16_t *end = nullptr; // after the time; null when none starts here
    qint64 milliseconds = 0;       // 0 for a negative time
    bool standard = false; // exactly "HH:MM:SS,mmm" or "HH:MM:SS.mmm" in ASCII, kept as written
};

// The time that starts at |begin| (an optional '-' first), reading no further than |end|.
// A fraction counts by its first three digits, padded on the right: ",5" is 500 ms.
Reading read(const char16_t *begin, const char16_t *end);

// The standard layout "HH:MM:SS,mmm" of |milliseconds|; 100 hours or more give
// 99:59:59,999. Writes the 12 characters to |out| and returns the end.
char16_t *format(qint64 milliseconds, char16_t *out);

} // namespace SrtTime

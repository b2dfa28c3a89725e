#pragma once

#include <QChar>
#include <QtGlobal>

#include <unicode/uchar.h>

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

// Whether "HH:MM:SS,mmm" or "HH:MM:SS.mmm" in ASCII starts at |t|.
inline bool isStandardLayout(const char16_t *t)
{
    const auto digit = [](char16_t c) { return char16_t(c - u'0') < 10; };
    return digit(t[0]) && digit(t[1]) && t[2] == u':' && digit(t[3]) && digit(t[4]) &&
           t[5] == u':' && digit(t[6]) && digit(t[7]) && (t[8] == u',' || t[8] == u'.') &&
           digit(t[9]) && digit(t[10]) && digit(t[11]);
}

// Whether a time in the standard layout starts at |t| and ends after its twelve
// characters: the layout nearly every file uses, read without the general rules.
inline bool isStandardAt(const char16_t *t, const char16_t *end)
{
    if (end - t < 12 || !isStandardLayout(t))
        return false;
    if (end - t == 12)
        return true;
    // Any further digit, of any script, would lengthen the fraction.
    const char16_t after = t[12];
    return after < 0x660 ? char16_t(after - u'0') >= 10
                         : !QChar::isHighSurrogate(after) && !u_isdigit(UChar32(after));
}

// Any time but one in the standard layout: see read().
Reading readAnyLayout(const char16_t *begin, const char16_t *end);

// The time that starts at |begin| (an optional '-' first), reading no further than |end|.
// A fraction counts by its first three digits, padded on the right: ",5" is 500 ms.
inline Reading read(const char16_t *begin, const char16_t *end)
{
    if (!isStandardAt(begin, end))
        return readAnyLayout(begin, end);
    const auto number = [begin](int at, int count) {
        qint64 value = 0;
        for (int i = at; i < at + count; ++i)
            value = value * 10 + (begin[i] - u'0');
        return value;
    };
    return {begin + 12,
            ((number(0, 2) * 60 + number(3, 2)) * 60 + number(6, 2)) * 1000 + number(9, 3), true};
}

// The standard layout "HH:MM:SS,mmm" of |milliseconds|; 100 hours or more give
// 99:59:59,999. Writes the 12 characters to |out| and returns the end.
char16_t *format(qint64 milliseconds, char16_t *out);

} // namespace SrtTime

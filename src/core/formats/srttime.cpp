#include "srttime.h"

#include <unicode/uchar.h>

namespace SrtTime {
namespace {

// Large enough for 100 hours in milliseconds, small enough that a field of a
// thousand digits cannot overflow the total.
constexpr qint64 fieldCap = Q_INT64_C(1000000000000);
constexpr qint64 maximum = Q_INT64_C(100) * 3600 * 1000 - 1;

// The value of the decimal digit at |p|, any script's; -1 when there is none.
// |length| gets its length in UTF-16 units.
int digitAt(const char16_t *p, const char16_t *end, int &length)
{
    const char16_t c = *p;
    length = 1;
    if (c < 0x80)
        return c >= u'0' && c <= u'9' ? c - u'0' : -1;
    if (c < 0x660) // the first decimal digit outside ASCII
        return -1;
    UChar32 code = c;
    if (QChar::isHighSurrogate(c)) {
        if (end - p < 2 || !QChar::isLowSurrogate(p[1]))
            return -1;
        code = UChar32(QChar::surrogateToUcs4(c, p[1]));
        length = 2;
    } else if (QChar::isLowSurrogate(c)) {
        return -1;
    }
    return u_isdigit(code) ? u_charDigitValue(code) : -1;
}

// A run of digits at |p|: its value (capped) and, in |digits|, how many there were.
qint64 readNumber(const char16_t *&p, const char16_t *end, int &digits)
{
    qint64 value = 0;
    digits = 0;
    int length = 0;
    for (int digit; p < end && (digit = digitAt(p, end, length)) >= 0; p += length) {
        value = qMin(value * 10 + digit, fieldCap);
        ++digits;
    }
    return value;
}

// The fraction's first three digits, padded on the right, as milliseconds.
int readFraction(const char16_t *&p, const char16_t *end)
{
    int value = 0;
    int digits = 0;
    int length = 0;
    for (int digit; p < end && (digit = digitAt(p, end, length)) >= 0; p += length) {
        if (digits++ < 3)
            value = value * 10 + digit;
    }
    for (; digits < 3; ++digits)
        value *= 10;
    return value;
}

bool isFieldSeparator(char16_t c)
{
    return c == u':' || c == u'：';
}

bool isFractionSeparator(char16_t c)
{
    return c == u',' || c == u'.' || c == u'，' || c == u'．';
}

} // namespace

Reading readAnyLayout(const char16_t *begin, const char16_t *end)
{
    Reading reading;
    const char16_t *p = begin;
    const bool negative = p < end && *p == u'-';
    if (negative)
        ++p;
    const char16_t *const start = p;
    qint64 fields[3];
    for (int part = 0; part < 3; ++part) {
        int digits = 0;
        fields[part] = readNumber(p, end, digits);
        if (!digits)
            return reading;
        if (part < 2) {
            if (p == end || !isFieldSeparator(*p))
                return reading;
            ++p;
        }
    }
    int fraction = 0;
    if (p < end && isFractionSeparator(*p))
        fraction = readFraction(++p, end);
    reading.end = p;
    if (negative)
        return reading;
    reading.standard = p - start == 12 && isStandardLayout(start);
    reading.milliseconds =
        qMin(((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 1000 + fraction, maximum);
    return reading;
}

char16_t *format(qint64 milliseconds, char16_t *out)
{
    const qint64 total = qBound(Q_INT64_C(0), milliseconds, maximum);
    const auto put = [&out](qint64 value, int width, char16_t after) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[i] = char16_t(u'0' + value % 10);
        out += width;
        if (after)
            *out++ = after;
    };
    put(total / 3600000, 2, u':');
    put(total / 60000 % 60, 2, u':');
    put(total / 1000 % 60, 2, u',');
    put(total % 1000, 3, 0);
    return out;
}

} // namespace SrtTime

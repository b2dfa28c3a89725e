/*
 * Scans blanks, a sign and ASCII digits in one pass; the int version runs the qint64 one with a
 * cap just outside int and trims the positive end.
 */
#include "leadinginteger.h"

#include <limits>

qint64 leadingInteger(QStringView text, qint64 cap)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            break;
        // Capping after each digit keeps the product in range: with cap 100, "1234" goes 1, 12,
        // 100, 100.
        value = qMin(value * 10 + (c - u'0'), cap);
    }
    return negative ? -value : value;
}

int leadingInteger(QStringView text)
{
    // One past int's range in magnitude, so that the negative end is reachable.
    constexpr qint64 cap = qint64(std::numeric_limits<int>::max()) + 1;
    return int(qMin<qint64>(leadingInteger(text, cap), std::numeric_limits<int>::max()));
}

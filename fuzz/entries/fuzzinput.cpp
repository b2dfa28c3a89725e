/*
 * Cuts the bytes into fields once, on construction, and converts a field to text or a number when
 * asked, giving the caller's default for an absent one.
 */
#include "fuzzinput.h"

#include <limits>

// Empty input still makes one empty field, so text(0) is then empty rather than |missing|.
FuzzInput::FuzzInput(const uint8_t *data, size_t size)
    : m_fields(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0'))
{
}

QString FuzzInput::text(qsizetype n, const QString &missing) const
{
    return has(n) ? QString::fromUtf8(m_fields.at(n)) : missing;
}

qint64 FuzzInput::number(qsizetype n, qint64 missing) const
{
    return has(n) ? leadingNumber(m_fields.at(n), missing) : missing;
}

qint64 FuzzInput::leadingNumber(const QByteArray &field, qint64 missing)
{
    qsizetype i = 0;
    while (i < field.size() && (field.at(i) == ' ' || field.at(i) == '\t'))
        ++i;
    const bool negative = i < field.size() && field.at(i) == '-';
    if (i < field.size() && (field.at(i) == '-' || field.at(i) == '+'))
        ++i;
    if (i >= field.size() || field.at(i) < '0' || field.at(i) > '9')
        return missing;
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (; i < field.size() && field.at(i) >= '0' && field.at(i) <= '9'; ++i) {
        const quint64 digit = quint64(field.at(i) - '0');
        // Compares before multiplying, so nothing wraps: at 922337203685477580 a further 7 lands
        // exactly on the limit and an 8 saturates. Once there, more digits keep it there.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -qint64(value) : qint64(value);
}

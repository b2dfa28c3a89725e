#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// A line's start or end in four bytes: milliseconds, for a time that reads and
// writes in the usual layout "HH:mm:ss,SSS" (or with "." for ","), so that a
// writer formats it again byte for byte. Any other text is not held here: the
// line keeps that text itself, and this value only says so.
class LineTime
{
public:
    // No value, as a line made empty has.
    LineTime() = default;

    // The time that |text| is in the usual layout, with minutes and seconds below 60;
    // nothing for any other text (which a line then keeps as written).
    static std::optional<LineTime> plain(QStringView text);
    static LineTime ofMs(qint64 ms);
    // The time of |ms| read from the 12 characters at |text|, which are in the usual
    // layout; nothing when its minutes or seconds are 60 or more.
    static std::optional<LineTime> ofLayout(qint64 ms, const char16_t *text);
    static LineTime exact() { return LineTime(exactMark); }

    bool isNull() const { return m_value == noValue; }
    // Whether the line holds this time as a text of its own.
    bool isExact() const { return m_value == exactMark; }
    bool isPlain() const { return !isNull() && !isExact(); }

    // Of a plain time only.
    qint64 ms() const { return qint64(m_value & msMask); }
    // Whether a plain time is written with "." before its milliseconds.
    bool hasFullStop() const { return m_value & fullStop; }
    QString toString() const;
    // The 12 characters of a plain time, as written: returns the end.
    char16_t *put(char16_t *out) const;
    char *put(char *out) const;

    friend bool operator==(LineTime, LineTime) = default;

private:
    explicit LineTime(quint32 value) : m_value(value) {}

    static constexpr quint32 noValue = 0xffffffff;
    static constexpr quint32 exactMark = 0xfffffffe;
    // Set when the layout has "." before the milliseconds.
    static constexpr quint32 fullStop = 0x80000000;
    static constexpr quint32 msMask = 0x7fffffff;

    quint32 m_value = noValue;
};

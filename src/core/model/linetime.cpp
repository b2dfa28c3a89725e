/*
 * Packs a time of the usual layout into one number and writes it back as the same twelve
 * characters. The kind of separator travels in the top bit beside the milliseconds, and one
 * template writes both character widths.
 */
#include "linetime.h"

#include "timecode.h"

namespace {

template <typename Char> Char *putTime(qint64 ms, bool fullStop, Char *out)
{
    const auto put = [&out](qint64 value, int width, char after) {
        // Fills from the last digit back, so short values get leading zeros: 7 in width 3 gives
        // "007".
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[i] = Char('0' + value % 10);
        out += width;
        if (after)
            *out++ = Char(after);
    };
    put(ms / TimeCode::msPerHour, 2, ':');
    put(ms / 60000 % 60, 2, ':');
    put(ms / 1000 % 60, 2, fullStop ? '.' : ',');
    put(ms % 1000, 3, 0);
    return out;
}

} // namespace

std::optional<LineTime> LineTime::plain(QStringView text)
{
    const std::optional<qint64> ms = TimeCode::fixedLayoutMs(text);
    // "00:75:00,000" reads as 75 minutes, but written again it would be "01:15:00,000".
    return ms ? ofLayout(*ms, text.utf16()) : std::nullopt;
}

std::optional<LineTime> LineTime::ofLayout(qint64 ms, const char16_t *text)
{
    // These are the tens digits of the minutes and seconds.
    if (text[3] >= u'6' || text[6] >= u'6')
        return std::nullopt;
    // Even 99:59:59,999 is 359999999 ms, well clear of the top bit.
    return LineTime(quint32(ms) | (text[8] == u'.' ? fullStop : 0));
}

LineTime LineTime::ofMs(qint64 ms)
{
    return LineTime(quint32(TimeCode::clampedMs(ms)));
}

QString LineTime::toString() const
{
    if (!isPlain())
        return {};
    char16_t text[12];
    put(text);
    return QString(reinterpret_cast<const QChar *>(text), 12);
}

char16_t *LineTime::put(char16_t *out) const
{
    return putTime(ms(), m_value & fullStop, out);
}

char *LineTime::put(char *out) const
{
    return putTime(ms(), m_value & fullStop, out);
}

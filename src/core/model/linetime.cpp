#include "linetime.h"

#include "timecode.h"

namespace {

template <typename Char> Char *putTime(qint64 ms, bool fullStop, Char *out)
{
    const auto put = [&out](qint64 value, int width, char after) {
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
    if (!ms)
        return std::nullopt;
    // "00:75:00,000" reads as 75 minutes, but written again it would be "01:15:00,000".
    const auto pair = [&text](int at) {
        return (text[at].unicode() - u'0') * 10 + text[at + 1].unicode() - u'0';
    };
    if (pair(3) >= 60 || pair(6) >= 60)
        return std::nullopt;
    return LineTime(quint32(*ms) | (text[8] == u'.' ? fullStop : 0));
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

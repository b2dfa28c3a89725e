#include "asstime.h"

#include "assformat.h"
#include "model/timecode.h"
#include "textscan.h"

#include <algorithm>

namespace AssTime {
namespace {

// Digits at |i| (at least |least|, at most |most|): their count, 0 when out of bounds.
int digitRun(QStringView text, qsizetype i, int least, int most)
{
    int n = 0;
    while (n < most && i + n < text.size() && isAsciiDigit(text[i + n]))
        ++n;
    return n >= least ? n : 0;
}

// The time as nearly every script writes it, "0:00:00.00" or "00:00:00.00", as a
// TimeCode into |out|; false for any other field.
bool putUsualAssTime(QStringView field, char16_t *out)
{
    const qsizetype hourDigits = field.size() - 9;
    if (hourDigits != 1 && hourDigits != 2)
        return false;
    const auto digit = [](char16_t d) { return d >= u'0' && d <= u'9'; };
    const char16_t *h = field.utf16();
    const char16_t *c = h + hourDigits - 1; // c[1] is the colon after the hours
    if (!(digit(h[0]) && digit(c[0]) && c[1] == u':' && digit(c[2]) && digit(c[3]) &&
          c[4] == u':' && digit(c[5]) && digit(c[6]) && c[7] == u'.' && digit(c[8]) && digit(c[9])))
        return false;
    const char16_t time[12] = {hourDigits == 2 ? h[0] : u'0',
                               c[0],
                               u':',
                               c[2],
                               c[3],
                               u':',
                               c[5],
                               c[6],
                               u',',
                               c[8],
                               c[9],
                               u'0'};
    std::copy(time, time + 12, out);
    return true;
}

} // namespace

bool timeCodeFrom(QStringView assTime, char16_t *out)
{
    if (putUsualAssTime(assTime, out))
        return true;
    QStringView time = TextScan::trimmed(assTime);
    static constexpr char16_t zero[12] = {u'0', u'0', u':', u'0', u'0', u':',
                                          u'0', u'0', u',', u'0', u'0', u'0'};
    std::copy(zero, zero + 12, out);
    const bool negative = !time.isEmpty() && time.front() == u'-';
    if (negative)
        time = time.mid(1);
    qsizetype i = 0;
    // Hours of any length; beyond two digits only their value counts.
    qsizetype hourDigits = 0;
    qint64 hours = 0;
    while (i + hourDigits < time.size() && isAsciiDigit(time[i + hourDigits])) {
        hours = qMin<qint64>(hours * 10 + (time[i + hourDigits].unicode() - u'0'), 1000);
        ++hourDigits;
    }
    if (!hourDigits || i + hourDigits >= time.size() || time[i + hourDigits] != u':')
        return false;
    i += hourDigits;
    // Minutes and seconds: one or two digits each, right-aligned in their pair.
    for (int part = 1; part < 3; ++part) {
        ++i; // the colon
        const int n = digitRun(time, i, 1, 2);
        if (!n)
            return false;
        for (int k = 0; k < n; ++k)
            out[part * 3 + 2 - n + k] = time[i + k].unicode();
        i += n;
        if (part == 1 && (i >= time.size() || time[i] != u':'))
            return false;
    }
    if (i < time.size()) {
        if (time[i] != u'.' && time[i] != u':')
            return false;
        ++i;
        const int n = digitRun(time, i, 0, 3);
        for (int k = 0; k < n; ++k) // fraction digits from the left: .5 is 500 ms
            out[9 + k] = time[i + k].unicode();
        i += n;
        if (i != time.size())
            return false;
    }
    if (negative) {
        std::copy(zero, zero + 12, out);
    } else if (hours >= 100) {
        static constexpr char16_t most[12] = {u'9', u'9', u':', u'5', u'9', u':',
                                              u'5', u'9', u',', u'9', u'9', u'9'};
        std::copy(most, most + 12, out);
    } else {
        out[0] = char16_t(u'0' + hours / 10);
        out[1] = char16_t(u'0' + hours % 10);
    }
    return true;
}

char16_t *putAssTime(char16_t *p, QStringView timeCode)
{
    if (timeCode.size() < 11) // not a TimeCode: characters 2 to 11 would not exist
        return putAssTime(p,
                          TimeCode::convertTimeToString(TimeCode::convertStringTosmTime(timeCode)));
    const char16_t *time = timeCode.utf16();
    const bool twoHourDigits =
        time[0] >= u'1' && time[0] <= u'9' && time[1] >= u'0' && time[1] <= u'9';
    const char16_t *from = twoHourDigits ? time : time + 1;
    for (const char16_t *c = from; c < time + 11; ++c)
        *p++ = *c == u',' ? u'.' : *c;
    return p;
}

char16_t *putAssTime(char16_t *p, LineTime time, QStringView text)
{
    if (!time.isPlain())
        return putAssTime(p, text);
    // "H:MM:SS.cc", the hours in two digits from 10 on; the milliseconds' last digit
    // is dropped, as from the text.
    const qint64 ms = time.ms();
    const qint64 hours = ms / TimeCode::msPerHour;
    const auto put = [&p](qint64 value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            p[i] = char16_t(u'0' + value % 10);
        p += width;
    };
    put(hours, hours >= 10 ? 2 : 1);
    *p++ = u':';
    put(ms / 60000 % 60, 2);
    *p++ = u':';
    put(ms / 1000 % 60, 2);
    *p++ = u'.';
    put(ms % 1000 / 10, 2);
    return p;
}

} // namespace AssTime

namespace AssFormat {

QString timeCodeFromAssTime(QStringView assTime)
{
    char16_t out[12];
    if (!AssTime::timeCodeFrom(assTime, out))
        return {};
    return QStringView(out, 12).toString();
}

QString assTimeFromTimeCode(QStringView timeCode)
{
    QString out;
    TextScan::TextSink sink(out);
    sink.commit(AssTime::putAssTime(sink.room(11), timeCode));
    return out;
}

} // namespace AssFormat

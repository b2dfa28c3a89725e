/*
 * Converts between the text of a subtitle time and a count of milliseconds. fixedLayoutMs is the
 * strict reader, which gives up on anything but the exact layout, while convertStringTosmTime gets
 * a number out of whatever text it is given. convertTimeToString goes the other way and passes its
 * count through clampedMs first. No state is kept between calls.
 */
#include "timecode.h"

#include "leadinginteger.h"

#include <QList>

#include <algorithm>
#include <limits>

namespace TimeCode {
namespace {

// Caps every piece so that the weighted sum below cannot overflow a qint64.
constexpr qint64 pieceLimit = std::numeric_limits<qint64>::max() / (4 * msPerHour);

int digitAt(QStringView text, int at)
{
    const char16_t c = text.at(at).unicode();
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

} // namespace

std::optional<qint64> fixedLayoutMs(QStringView text)
{
    // The length is tested first because at() needs an index inside the text.
    if (text.size() != 12 || text.at(2) != u':' || text.at(5) != u':' ||
        (text.at(8) != u',' && text.at(8) != u'.'))
        return std::nullopt;
    qint64 pieces[4] = {};
    const int starts[4] = {0, 3, 6, 9};
    const int widths[4] = {2, 2, 2, 3};
    for (int piece = 0; piece < 4; ++piece) {
        for (int i = 0; i < widths[piece]; ++i) {
            const int digit = digitAt(text, starts[piece] + i);
            if (digit < 0)
                return std::nullopt;
            pieces[piece] = pieces[piece] * 10 + digit;
        }
    }
    // No piece is held to 59, so "00:75:00,000" gives 4500000, as the lenient reader does.
    return pieces[0] * msPerHour + pieces[1] * 60000 + pieces[2] * 1000 + pieces[3];
}

qint64 convertStringTosmTime(QStringView text)
{
    const QList<QStringView> parts = text.split(u':');
    const auto part = [&](qsizetype i) { return i < parts.size() ? parts.at(i) : QStringView(); };

    QStringView secondsPart = part(2);
    QStringView millisPart;
    // A comma wins over a full stop even when the full stop comes first.
    const qsizetype separator =
        secondsPart.indexOf(u',') >= 0 ? secondsPart.indexOf(u',') : secondsPart.indexOf(u'.');
    if (separator >= 0) {
        millisPart = secondsPart.mid(separator + 1);
        secondsPart = secondsPart.left(separator);
        // "ss,mmm,junk" reads only the piece up to the next separator.
        const qsizetype next = millisPart.indexOf(u',');
        if (next >= 0)
            millisPart = millisPart.left(next);
    }
    const auto piece = [](QStringView text) { return leadingInteger(text, pieceLimit); };
    // The last piece is a whole count of milliseconds, not a decimal fraction: "0:0:1,5" gives
    // 1005.
    return piece(part(0)) * msPerHour + piece(part(1)) * 60000 + piece(secondsPart) * 1000 +
           piece(millisPart);
}

qint64 clampedMs(qint64 ms)
{
    return std::clamp<qint64>(ms, 0, maxMs);
}

QString convertTimeToString(qint64 ms)
{
    // Without the clamp, hours above 99 would lose their leading digit and a negative count would
    // produce characters that are not digits.
    ms = clampedMs(ms);
    const int hours = int(ms / msPerHour);
    const int minutes = int((ms / 60000) % 60);
    const int seconds = int((ms / 1000) % 60);
    const int millis = int(ms % 1000);

    char text[13];
    const auto put = [&text](int at, int value, int width) {
        // Digits are filled from the right, so 7 in a width of 3 becomes "007".
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + i] = char('0' + value % 10);
    };
    put(0, hours, 2);
    text[2] = ':';
    put(3, minutes, 2);
    text[5] = ':';
    put(6, seconds, 2);
    text[8] = ',';
    put(9, millis, 3);
    return QString::fromLatin1(text, 12);
}

} // namespace TimeCode

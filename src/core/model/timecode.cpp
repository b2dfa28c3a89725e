#include "timecode.h"

#include "leadinginteger.h"

#include <QList>

#include <limits>

namespace TimeCode {
namespace {

// Caps every piece so that the weighted sum below cannot overflow a qint64.
constexpr qint64 pieceLimit = std::numeric_limits<qint64>::max() / (4 * msPerHour);

} // namespace

qint64 convertStringTosmTime(QStringView text)
{
    const QList<QStringView> parts = text.split(u':');
    const auto part = [&](qsizetype i) { return i < parts.size() ? parts.at(i) : QStringView(); };

    QStringView secondsPart = part(2);
    QStringView millisPart;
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
    return piece(part(0)) * msPerHour + piece(part(1)) * 60000 + piece(secondsPart) * 1000 +
           piece(millisPart);
}

QString convertTimeToString(qint64 ms)
{
    if (ms < 0)
        ms = 0;
    const int hours = int((ms / msPerHour) % 24);
    const int minutes = int((ms / 60000) % 60);
    const int seconds = int((ms / 1000) % 60);
    const int millis = int(ms % 1000);

    char text[13];
    const auto put = [&text](int at, int value, int width) {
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

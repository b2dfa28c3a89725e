/*
 * Turns typed text into a row of the list. targetRow tries a plain number first and a time second,
 * and typedTime makes the same number test itself, so "62" is a line number while "62.5" can be a
 * time. Times are matched against the lines by rowAtTime.
 */
#include "linejump.h"

#include "formats/srttime.h"
#include "model/timecode.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace LineJump {
namespace {

bool isFieldSeparator(QChar c)
{
    return c == u':' || c == u'：';
}

std::optional<int> lineNumber(QStringView typed)
{
    bool ok = false;
    const qlonglong number = typed.toLongLong(&ok);
    // toLongLong accepts a sign, so signed input is refused here. Larger values are capped at the
    // int maximum, which keeps the later subtraction and clamp in range.
    if (!ok || typed.startsWith(u'+') || typed.startsWith(u'-'))
        return std::nullopt;
    return int(std::min<qlonglong>(number, std::numeric_limits<int>::max()));
}

int rowAtTime(const LineList &lines, qint64 time)
{
    int next = -1;
    qint64 nextStart = 0;
    for (int row = 0; row < lines.size(); ++row) {
        const qint64 start = TimeCode::convertStringTosmTime(lines.at(row).FromTime());
        const qint64 end = TimeCode::convertStringTosmTime(lines.at(row).ToTime());
        if (start <= time && time < end)
            return row;
        // Scans the whole list because the lines need not be in time order. The strict comparison
        // keeps the earlier row when two start together. The end is exclusive: a line from 1000 to
        // 3000 is not showing at 3000.
        if (start > time && (next < 0 || start < nextStart)) {
            next = row;
            nextStart = start;
        }
    }
    return next >= 0 ? next : int(lines.size()) - 1;
}

} // namespace

std::optional<qint64> typedTime(QStringView typed)
{
    typed = typed.trimmed();
    if (typed.isEmpty() || lineNumber(typed))
        return std::nullopt;
    const qsizetype fields = std::count_if(typed.begin(), typed.end(), isFieldSeparator) + 1;
    if (fields > 3)
        return std::nullopt;
    // Missing leading fields are filled with zeros: "1:02.5" becomes "0:1:02.5" and "62.5" becomes
    // "0:0:62.5". The check above keeps the repeat count from going negative.
    QString time = QStringLiteral("0:").repeated(3 - fields) + typed.toString();
    const char16_t *begin = reinterpret_cast<const char16_t *>(time.constData());
    const char16_t *end = begin + time.size();
    const SrtTime::Reading reading = SrtTime::read(begin, end);
    // The reader has to stop exactly at the end, otherwise trailing text makes the input no time.
    if (reading.end != end)
        return std::nullopt;
    return reading.milliseconds;
}

std::optional<int> targetRow(const LineList &lines, QStringView typed)
{
    if (lines.isEmpty())
        return std::nullopt;
    typed = typed.trimmed();
    if (const std::optional<int> number = lineNumber(typed))
        return std::clamp(*number - 1, 0, int(lines.size()) - 1);
    if (const std::optional<qint64> time = typedTime(typed))
        return rowAtTime(lines, *time);
    return std::nullopt;
}

} // namespace LineJump

/*
 * Chooses the row and times for a new empty line, then builds that line. placeEmptyLine settles
 * which row counts as current and hands it to before or after, which measure the gap to the
 * neighbour in list order, not in time order. emptyLine turns the resulting Placement into a line.
 */
#include "lineinsertion.h"

#include "model/timecode.h"

#include <algorithm>

namespace LineInsertion {
namespace {

qint64 startOf(const SubtitleModel &line)
{
    return TimeCode::convertStringTosmTime(line.FromTime());
}

qint64 endOf(const SubtitleModel &line)
{
    return TimeCode::convertStringTosmTime(line.ToTime());
}

Placement before(const LineList &lines, int row)
{
    const qint64 start = startOf(lines.at(row));
    const qint64 gapStart = row > 0 ? endOf(lines.at(row - 1)) : 0;
    const qint64 earliest = std::max<qint64>(0, start - longestEmptyLine);
    // With a start of 10000, a previous end of 9000 gives 9000 to 10000 and one of 5000 gives 8000
    // to 10000. A previous line that touches or overlaps sets no bound.
    const qint64 begin = gapStart < start ? std::max(gapStart, earliest) : earliest;
    if (begin < start)
        return {row, begin, start};
    return {row, start, start + longestEmptyLine};
}

Placement after(const LineList &lines, int row)
{
    const qint64 end = endOf(lines.at(row));
    const qint64 latest = std::min(end + longestEmptyLine, TimeCode::maxMs);
    if (row + 1 < lines.size()) {
        const qint64 gapEnd = startOf(lines.at(row + 1));
        if (end < gapEnd)
            return {row + 1, end, std::min(gapEnd, latest)};
    }
    return {row + 1, end, latest};
}

} // namespace

Placement placeEmptyLine(const LineList &lines, int currentRow, Side side)
{
    if (lines.isEmpty())
        return {0, 0, longestEmptyLine};
    // before and after index the list with this row, so it has to be a valid one from here on.
    if (currentRow < 0 || currentRow >= lines.size())
        currentRow = side == Side::Before ? 0 : int(lines.size()) - 1;
    return side == Side::Before ? before(lines, currentRow) : after(lines, currentRow);
}

SubtitleModel emptyLine(const LineList &lines, int currentRow, const Placement &placement)
{
    SubtitleModel line;
    line.setFromTime(TimeCode::convertTimeToString(placement.start));
    line.setToTime(TimeCode::convertTimeToString(placement.end));
    line.setSubtitleString(QStringLiteral(""));
    const bool hasCurrent = currentRow >= 0 && currentRow < lines.size();
    line.setStyleName(hasCurrent ? lines.at(currentRow).StyleName() : QStringLiteral("Default"));
    line.setCurrentScroll(QStringLiteral(""));
    return line;
}

} // namespace LineInsertion

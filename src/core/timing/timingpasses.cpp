/*
 * Applies a time mapping to chosen lines and collects the differences as changes, leaving the
 * lines themselves untouched. The passes differ only in the function they hand to mapped(), which
 * reads the times, refuses unusable lines, holds the result at zero or above and records what
 * differs.
 */
#include "timingpasses.h"

#include "model/timecode.h"

#include <numeric>

namespace TimingPasses {
namespace {

std::optional<TimeSpan> spanOf(const SubtitleModel &line)
{
    const std::optional<qint64> start = TimeShift::timeInMs(line.FromTime());
    const std::optional<qint64> end = TimeShift::timeInMs(line.ToTime());
    if (!start || !end)
        return std::nullopt;
    return TimeSpan{*start, *end};
}

// Moves the whole span rather than cutting its start: -200 to 800 becomes 0 to 1000.
TimeSpan heldAboveZero(TimeSpan span)
{
    if (span.start >= 0)
        return span;
    return TimeSpan{0, std::max<qint64>(span.end - span.start, 0)};
}

void appendChange(TimeShift::TimeChanges &changes, int row, const SubtitleModel &line,
                  TimeSpan span)
{
    TimeShift::TimeChange change;
    change.row = row;
    const QString from = TimeCode::convertTimeToString(span.start);
    const QString to = TimeCode::convertTimeToString(span.end);
    // Compared as text, so a time that is written the same after the mapping adds no change. A
    // side left null stays as it is, and a row with both sides null is not recorded.
    if (from != line.FromTime())
        change.fromTime = from;
    if (to != line.ToTime())
        change.toTime = to;
    if (!change.fromTime.isNull() || !change.toTime.isNull())
        changes.append(change);
}

} // namespace

QList<int> allRows(const LineList &lines)
{
    QList<int> rows(lines.size());
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

Result mapped(const LineList &lines, const QList<int> &rows,
              const std::function<TimeSpan(TimeSpan)> &map)
{
    Result result;
    for (const int row : rows) {
        if (row < 0 || row >= lines.size())
            continue;
        const SubtitleModel &line = lines.at(row);
        const std::optional<TimeSpan> span = spanOf(line);
        // Lines that already end before they start are refused before the mapping sees them.
        if (!span || span->end < span->start) {
            ++result.leftOut;
            continue;
        }
        const TimeSpan moved = heldAboveZero(map(*span));
        // The mapping itself may turn a span round, so its result is checked as well.
        if (moved.end < moved.start) {
            ++result.leftOut;
            continue;
        }
        appendChange(result.changes, row, line, moved);
    }
    return result;
}

Result shiftedByFrames(const LineList &lines, const QList<int> &rows, qint64 frames, FrameRate rate)
{
    return mapped(lines, rows, [&](TimeSpan span) {
        // A shift back is limited to the frames before the start, and both ends take the limited
        // shift. A line starting at frame 3 and moved by -10 gets max(-10, -3) = -3, so it starts
        // at frame 0 with its length in frames kept.
        const qint64 reachable = std::max(frames, -FrameMath::frameAt(span.start, rate));
        return TimeSpan{FrameMath::shiftedByFrames(span.start, reachable, rate),
                        FrameMath::shiftedByFrames(span.end, reachable, rate)};
    });
}

Result alignedToFrames(const LineList &lines, const QList<int> &rows, FrameRate rate)
{
    // Each end goes to its own nearest boundary, so the duration can change.
    return mapped(lines, rows, [&](TimeSpan span) {
        return TimeSpan{FrameMath::nearestBoundaryMs(span.start, rate),
                        FrameMath::nearestBoundaryMs(span.end, rate)};
    });
}

Result rateConverted(const LineList &lines, const QList<int> &rows, FrameRate from, FrameRate to)
{
    return mapped(lines, rows, [&](TimeSpan span) {
        return TimeSpan{Retiming::convertedRate(span.start, from, to),
                        Retiming::convertedRate(span.end, from, to)};
    });
}

Result synced(const LineList &lines, const QList<int> &rows, const Retiming::LinearTimeMap &map)
{
    return mapped(lines, rows, [&](TimeSpan span) {
        return TimeSpan{map.map(span.start), map.map(span.end)};
    });
}

} // namespace TimingPasses

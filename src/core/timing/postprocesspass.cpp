/*
 * Runs the timing rules over chosen rows and turns the outcome into per-row time changes. Readable
 * lines become spans with a parallel list of their row numbers, the rules see them all at once,
 * and each returned span is matched by index to its old span and row.
 */
#include "postprocesspass.h"

#include "model/timecode.h"

PostProcessPass postProcessLines(const LineList &lines, const QList<int> &rows,
                                 const PostProcessSettings &settings,
                                 const std::vector<qint64> &keyframesMs,
                                 std::optional<FrameRate> rate)
{
    PostProcessPass pass;
    std::vector<TimeSpan> spans;
    std::vector<int> spanRows;
    for (const int row : rows) {
        // A row outside the list is skipped without being counted as left out.
        if (row < 0 || row >= lines.size())
            continue;
        const std::optional<qint64> start = TimeShift::timeInMs(lines.at(row).FromTime());
        const std::optional<qint64> end = TimeShift::timeInMs(lines.at(row).ToTime());
        if (!start || !end) {
            ++pass.result.leftOut;
            continue;
        }
        spans.push_back({*start, *end});
        spanRows.push_back(row);
    }
    pass.counts = postProcess(spans, settings, keyframesMs, rate);
    pass.result.leftOut += pass.counts.leftOut;
    for (std::size_t index = 0; index < spans.size(); ++index) {
        const TimeSpan &span = pass.counts.spans[index];
        if (span == spans[index])
            continue;
        // A time that stays null is one the rules did not move.
        TimeShift::TimeChange change{spanRows[index], QString(), QString()};
        if (span.start != spans[index].start)
            change.fromTime = TimeCode::convertTimeToString(span.start);
        if (span.end != spans[index].end)
            change.toTime = TimeCode::convertTimeToString(span.end);
        pass.result.changes.append(change);
    }
    // The loop above still refers into these spans, so they are dropped only after it.
    pass.counts.spans.clear();
    return pass;
}

/*
 * Works in two stages: retimePlan() turns the option texts into checked values without needing the
 * lines, and retime() runs the timing passes the plan asks for. A pass returns a list of changes
 * that applied() writes into the lines before the next pass is computed, so the order of the
 * passes matters. Checks that need the file, such as whether a sync line exists, wait until
 * retime().
 */
#include "retimeoptions.h"

#include "rules/timeshift.h"
#include "timing/timingpasses.h"

namespace CommandLine {
namespace {

std::optional<FrameRate> rateOption(const QString &value, const char *option, QString *error)
{
    const std::optional<FrameRate> rate = FrameRate::parse(value);
    if (!rate)
        *error = QStringLiteral("%1 的值“%2”不是帧率（如 23.976、25、24000/1001）")
                     .arg(QLatin1String(option), value);
    return rate;
}

std::optional<SyncPoint> syncPoint(QStringView text, QString *error)
{
    const qsizetype equals = text.indexOf(u'=');
    bool lineOk = false;
    const int line = equals < 0 ? 0 : text.first(equals).trimmed().toInt(&lineOk);
    const std::optional<qint64> ms =
        equals < 0 ? std::nullopt : TimeShift::timeInMs(text.sliced(equals + 1).trimmed());
    if (!lineOk || line < 1 || !ms) {
        *error = QStringLiteral("--sync 的“%1”应写成 行号=00:00:00,000").arg(text);
        return std::nullopt;
    }
    return SyncPoint{line, *ms};
}

bool addSync(const QString &value, RetimePlan &plan, QString *error)
{
    const QList<QStringView> points = QStringView(value).split(u',');
    // "12=00:01:02,500,340=00:20:00,000": the comma of a time is no separator.
    QList<QString> joined;
    for (const QStringView piece : points) {
        // A piece without "=" belongs to the time before it, so the example's four pieces become
        // two points. When the very first piece has none it stands alone and is refused further
        // down.
        if (!joined.isEmpty() && !piece.contains(u'='))
            joined.last() += u',' + piece.toString();
        else
            joined.append(piece.toString());
    }
    if (joined.size() != 2) {
        *error = QStringLiteral("--sync 需要两个点：\"行号=时间,行号=时间\"");
        return false;
    }
    const std::optional<SyncPoint> first = syncPoint(joined[0], error);
    const std::optional<SyncPoint> second = first ? syncPoint(joined[1], error) : std::nullopt;
    if (!second)
        return false;
    plan.sync = std::pair(*first, *second);
    return true;
}

// A null time in a change leaves that end of the line as it is. The passes run over the same rows,
// so the count kept is the largest of them, not the sum: 3 and then 2 give 3.
void applied(LineList &lines, const TimingPasses::Result &result, int *leftOut)
{
    for (const TimeShift::TimeChange &change : result.changes) {
        if (!change.fromTime.isNull())
            lines[change.row].setFromTime(change.fromTime);
        if (!change.toTime.isNull())
            lines[change.row].setToTime(change.toTime);
    }
    *leftOut = std::max(*leftOut, result.leftOut);
}

std::optional<Retiming::LinearTimeMap>
syncMap(const LineList &lines, const std::pair<SyncPoint, SyncPoint> &points, QString *error)
{
    for (const SyncPoint &point : {points.first, points.second}) {
        if (point.line > lines.size()) {
            *error = QStringLiteral("--sync：没有第 %1 行（共 %2 行）")
                         .arg(point.line)
                         .arg(lines.size());
            return std::nullopt;
        }
    }
    // Starts are read from the lines as they stand now, after a rate change if there was one, so
    // the map leads from the converted starts to the given times. Line numbers count from 1, list
    // positions from 0.
    const auto fromA = TimeShift::timeInMs(lines.at(points.first.line - 1).FromTime());
    const auto fromB = TimeShift::timeInMs(lines.at(points.second.line - 1).FromTime());
    if (!fromA || !fromB) {
        *error = QStringLiteral("--sync：所给的行没有可用的开始时间");
        return std::nullopt;
    }
    QString why;
    auto map =
        Retiming::LinearTimeMap::through(*fromA, points.first.ms, *fromB, points.second.ms, &why);
    if (!map)
        *error = QStringLiteral("--sync：") + why;
    return map;
}

} // namespace

std::optional<RetimePlan> retimePlan(const RetimeValues &values, QString *error)
{
    RetimePlan plan;
    if (values.fpsFrom.isEmpty() != values.fpsTo.isEmpty()) {
        *error = QStringLiteral("--fps-from 和 --fps-to 须一起给出");
        return std::nullopt;
    }
    if (!values.fpsFrom.isEmpty()) {
        const auto from = rateOption(values.fpsFrom, "--fps-from", error);
        // Parsed only when the first rate was good, so its error message is not overwritten.
        const auto to = from ? rateOption(values.fpsTo, "--fps-to", error) : std::nullopt;
        if (!to)
            return std::nullopt;
        plan.rateChange = std::pair(*from, *to);
    }
    if (!values.sync.isEmpty() && !addSync(values.sync, plan, error))
        return std::nullopt;
    if (!values.shiftFrames.isEmpty()) {
        bool ok = false;
        plan.shiftFrames = values.shiftFrames.toLongLong(&ok);
        if (!ok || std::abs(plan.shiftFrames) > 100000000) {
            *error = QStringLiteral("--shift-frames 的值“%1”不是帧数").arg(values.shiftFrames);
            return std::nullopt;
        }
        if (values.fps.isEmpty()) {
            *error = QStringLiteral("--shift-frames 需要 --fps 帧率");
            return std::nullopt;
        }
    }
    // A rate given without a shift is still checked here, but retime() then has no use for it.
    if (!values.fps.isEmpty()) {
        plan.rate = rateOption(values.fps, "--fps", error);
        if (!plan.rate)
            return std::nullopt;
    }
    return plan;
}

bool retime(LineList &lines, const RetimePlan &plan, int *leftOut, QString *error)
{
    *leftOut = 0;
    const QList<int> rows = TimingPasses::allRows(lines);
    if (plan.rateChange)
        applied(lines,
                TimingPasses::rateConverted(lines, rows, plan.rateChange->first,
                                            plan.rateChange->second),
                leftOut);
    if (plan.sync) {
        // On failure the lines may already carry the rate change made above, so a false return
        // does not mean they are untouched.
        const std::optional<Retiming::LinearTimeMap> map = syncMap(lines, *plan.sync, error);
        if (!map)
            return false;
        applied(lines, TimingPasses::synced(lines, rows, *map), leftOut);
    }
    if (plan.shiftFrames != 0 && plan.rate)
        applied(lines, TimingPasses::shiftedByFrames(lines, rows, plan.shiftFrames, *plan.rate),
                leftOut);
    return true;
}

} // namespace CommandLine

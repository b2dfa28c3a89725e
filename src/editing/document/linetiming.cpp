/*
 * Sets a line's start or end after checking it, and reports the outcome. Each setter ends in
 * apply(), which refuses a change that would put the edited line out of order, drops values that
 * are already there and commits the rest as one undo step.
 */
#include "linetiming.h"

#include "subtitledocument.h"
#include "timechangevalues.h"

#include "model/timecode.h"
#include "rules/timeentryrule.h"

namespace {

bool isTime(const QString &time)
{
    return TimeEntryRule::isCompleteTime(time);
}

} // namespace

QString LineTiming::endBeforeStartRefusal()
{
    return QStringLiteral("结束时间不能早于开始时间");
}

LineTiming::Outcome LineTiming::setStart(int row, const QString &time,
                                         const std::optional<Propagation> &propagation)
{
    if (row < 0 || row >= m_document->lineCount())
        return {};
    // A missing row is passed over silently, while an incomplete time is refused with a message.
    if (!isTime(time))
        return {false, QStringLiteral("“%1”不是完整的时间").arg(time)};
    if (!propagation)
        return apply(row, {{row, time, QString()}});
    // The edited row and the rows that follow it come back as one change list, so they share one
    // step.
    return apply(row, TimeShift::editedStartChanges(m_document->array(), propagation->scope,
                                                    propagation->selection, row, time,
                                                    propagation->reference));
}

LineTiming::Outcome LineTiming::setEnd(int row, const QString &time)
{
    if (row < 0 || row >= m_document->lineCount())
        return {};
    if (!isTime(time))
        return {false, QStringLiteral("“%1”不是完整的时间").arg(time)};
    return apply(row, {{row, QString(), time}});
}

LineTiming::Outcome LineTiming::setStart(int row, qint64 ms)
{
    // Going through text gives milliseconds the same checks as typed times, without propagation.
    return setStart(row, TimeCode::convertTimeToString(ms));
}

LineTiming::Outcome LineTiming::setEnd(int row, qint64 ms)
{
    return setEnd(row, TimeCode::convertTimeToString(ms));
}

LineTiming::Outcome LineTiming::apply(int row, const TimeShift::TimeChanges &changes)
{
    const LineList &lines = m_document->array();
    // Only |row| is checked for order, not the other rows in |changes|.
    if (!TimeShift::keepsLineInOrder(lines, changes, row))
        return {false, endBeforeStartRefusal()};
    std::vector<LineValueChange> values = lineValueChanges(changes);
    // Setting the time a line already has leaves nothing here, hence no step and no refusal.
    std::erase_if(values, [&lines](const LineValueChange &change) {
        return lines.at(change.row).value(change.property) == change.newValue.toString();
    });
    if (values.empty())
        return {};
    m_document->setLineValuesAsOwnStep(std::move(values));
    return {true, QString()};
}

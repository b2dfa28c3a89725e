/*
 * Works out new start and end texts for a range of lines, without changing the lines. A pass first
 * turns scope and selection into a row range cut to the lines there are, then derives one
 * difference in milliseconds, and appendMoved() adds it to each line whose times convert. One
 * difference for the whole range keeps the gaps between its lines, except where a start is held at
 * zero. The edited-start passes build on this and treat the edited line apart, since its start
 * comes from the user.
 */
#include "timeshift.h"

#include "model/timecode.h"

#include <QtNumeric>

#include <algorithm>
#include <limits>

namespace TimeShift {
namespace {

// Times are bounded by the time code's parser, but a sum must never wrap round.
qint64 saturated(qint64 value, bool overflowed, bool upwards)
{
    if (!overflowed)
        return value;
    return upwards ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

qint64 addMs(qint64 a, qint64 b)
{
    qint64 sum = 0;
    const bool overflowed = qAddOverflow(a, b, &sum);
    // A sum overflows only when both terms have the same sign, so the sign of b tells which limit
    // to hold it at.
    return saturated(sum, overflowed, b > 0);
}

qint64 subtractMs(qint64 a, qint64 b)
{
    qint64 difference = 0;
    const bool overflowed = qSubOverflow(a, b, &difference);
    // Subtracting a negative b goes up, hence the opposite test to addMs().
    return saturated(difference, overflowed, b < 0);
}

bool hasTimeShape(QStringView text)
{
    const qsizetype first = text.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u':', first + 1);
    if (second < 0)
        return false;
    // Only the text between the second ":" and a third one is searched: "1:2:3,4" has the shape,
    // "1:2:3:4,5" does not, because its seconds are just "3".
    QStringView seconds = text.sliced(second + 1);
    const qsizetype third = seconds.indexOf(u':');
    if (third >= 0)
        seconds = seconds.first(third);
    return seconds.contains(u',') || seconds.contains(u'.');
}

// With 3 lines, 1..9 becomes 1..2, and 5..9 becomes 5..2, which is returned as the default 0..-1.
// Loops over the result can then index the lines without further checks.
RowRange clampedTo(RowRange range, int lineCount)
{
    const RowRange clamped{std::max(range.first, 0), std::min(range.last, lineCount - 1)};
    return clamped.isEmpty() ? RowRange() : clamped;
}

void appendMoved(TimeChanges &changes, const LineList &lines, RowRange range, qint64 difference)
{
    range = clampedTo(range, int(lines.size()));
    for (int row = range.first; row <= range.last; ++row) {
        const SubtitleModel &line = lines.at(row);
        const std::optional<qint64> from = line.startMs(timeInMs);
        const std::optional<qint64> to = line.endMs(timeInMs);
        if (!from || !to)
            continue;
        // A line moved past zero starts at zero and keeps its length, rather than
        // losing the part that went below.
        const qint64 start = std::max<qint64>(addMs(*from, difference), 0);
        // The end is built from the held start, not from the old end: 500..2500 moved by -1000
        // gives 0..2000.
        const qint64 end = addMs(start, subtractMs(*to, *from));
        changes.append(
            {row, TimeCode::convertTimeToString(start), TimeCode::convertTimeToString(end)});
    }
}

} // namespace

Scope scopeAtRow(int row)
{
    switch (row) {
    case 0:
        return Scope::FromCurrentLine;
    case 1:
        return Scope::SelectedRange;
    default:
        return Scope::SelectedRangeWithoutPropagation;
    }
}

TableSelection TableSelection::fromRows(const QList<int> &selectedRows, int currentRow)
{
    if (selectedRows.isEmpty())
        return {};
    // Only the outer rows are kept, so unselected rows between them belong to the range. Rows 2, 7
    // and 5 with current row 9 give current 7, first 2, last 7.
    const auto [first, last] = std::minmax_element(selectedRows.begin(), selectedRows.end());
    const int current = selectedRows.contains(currentRow) ? currentRow : *last;
    return {current, *first, *last};
}

RowRange shiftRange(Scope scope, const TableSelection &selection, int lineCount)
{
    if (!selection.hasSelection())
        return {};
    // This scope runs from the current row, yet still needs a selection: the check above has
    // already returned an empty range without one.
    if (scope == Scope::FromCurrentLine) {
        if (selection.currentRow < 0)
            return {};
        return clampedTo({selection.currentRow, lineCount - 1}, lineCount);
    }
    return clampedTo({selection.firstSelectedRow, selection.lastSelectedRow}, lineCount);
}

RowRange propagationRange(Scope scope, const TableSelection &selection, int lineCount)
{
    if (scope == Scope::SelectedRangeWithoutPropagation)
        return {};
    return shiftRange(scope, selection, lineCount);
}

std::optional<qint64> timeInMs(QStringView text)
{
    // The fixed layout is tried first; other text must pass the shape test before it reaches the
    // general conversion.
    if (const std::optional<qint64> fixed = TimeCode::fixedLayoutMs(text))
        return fixed;
    if (!hasTimeShape(text))
        return std::nullopt;
    return TimeCode::convertStringTosmTime(text);
}

TimeChanges moveLines(const LineList &lines, RowRange range, qint64 difference)
{
    TimeChanges changes;
    changes.reserve(range.count());
    appendMoved(changes, lines, range, difference);
    return changes;
}

qint64 nudgeDifference(int selectedSegment)
{
    return selectedSegment == earlierSegment ? -nudgeStep : nudgeStep;
}

bool movesPlainly(const SubtitleModel &line, qint64 difference)
{
    const auto plainlyMoved = [difference](LineTime time) {
        if (!time.isPlain() || time.hasFullStop())
            return false;
        // The sum saturates, so an overflow cannot wrap back into the accepted range. Both bounds
        // are inclusive: landing exactly on 0 or on the latest time still counts as plain.
        const qint64 moved = addMs(time.ms(), difference);
        return moved >= 0 && moved <= TimeCode::maxMs;
    };
    return plainlyMoved(line.start()) && plainlyMoved(line.end());
}

TimeChanges moveRows(const LineList &lines, const std::vector<int> &rows, qint64 difference)
{
    TimeChanges changes;
    // Each row goes through as a range of one, so a row outside the lines is clamped to nothing
    // and skipped.
    for (int row : rows)
        appendMoved(changes, lines, {row, row}, difference);
    return changes;
}

TimeChanges nudge(const LineList &lines, Scope scope, const TableSelection &selection,
                  int selectedSegment)
{
    const qint64 difference = nudgeDifference(selectedSegment);
    return moveLines(lines, shiftRange(scope, selection, int(lines.size())), difference);
}

TimeChanges setStart(const LineList &lines, Scope scope, const TableSelection &selection,
                     QStringView target)
{
    const RowRange range = shiftRange(scope, selection, int(lines.size()));
    if (range.isEmpty())
        return {};
    const std::optional<qint64> targetMs = timeInMs(target);
    const std::optional<qint64> referenceMs = timeInMs(lines.at(range.first).FromTime());
    if (!targetMs || !referenceMs)
        return {};
    // With the first line at 10 000 ms and a target of 12 500, every line of the range moves by 2
    // 500, not just the first.
    return moveLines(lines, range, subtractMs(*targetMs, *referenceMs));
}

TimeChanges propagateEditedStart(const LineList &lines, Scope scope,
                                 const TableSelection &selection, QStringView editedTime,
                                 QStringView reference)
{
    const RowRange range = propagationRange(scope, selection, int(lines.size()));
    if (range.isEmpty())
        return {};
    const std::optional<qint64> editedMs = timeInMs(editedTime);
    const std::optional<qint64> referenceMs = timeInMs(reference);
    if (!editedMs || !referenceMs)
        return {};
    const qint64 difference = subtractMs(*editedMs, *referenceMs);
    // Here the range may start at a line other than the edited one, so it moves whole;
    // editedStartChanges() then puts the typed start back.
    if (scope != Scope::FromCurrentLine)
        return moveLines(lines, range, difference);

    TimeChanges changes;
    changes.reserve(range.count());
    // The null start leaves that time alone. An edit from 5 000 to 5 800 takes an end of 7 000 to
    // 7 800.
    if (const std::optional<qint64> end = timeInMs(lines.at(range.first).ToTime()))
        changes.append(
            {range.first, QString(), TimeCode::convertTimeToString(addMs(*end, difference))});
    // When the current line is the last one, this range is empty and adds nothing.
    appendMoved(changes, lines, {range.first + 1, range.last}, difference);
    return changes;
}

TimeChanges editedStartChanges(const LineList &lines, Scope scope, const TableSelection &selection,
                               int row, const QString &typed, QStringView reference)
{
    TimeChanges changes = propagateEditedStart(lines, scope, selection, typed, reference);
    // The edited row may be missing from the pass: the pass can be empty, cover other rows, or
    // have skipped a line whose times do not convert. It then gets a change of its own, with a
    // null end so that its end stays.
    const auto edited = std::find_if(changes.begin(), changes.end(),
                                     [row](const TimeChange &c) { return c.row == row; });
    if (edited != changes.end())
        edited->fromTime = typed;
    else
        changes.prepend({row, typed, QString()});
    return changes;
}

ReferenceCapture captureForScope(Scope scope, const LineList &lines,
                                 const TableSelection &selection, const QString &currentReference)
{
    if (scope == Scope::SelectedRangeWithoutPropagation)
        return {false, QStringLiteral("")};
    const int first = selection.firstSelectedRow;
    // With no first selected row among the lines, the caller's reference is handed back unchanged.
    if (first < 0 || first >= lines.size())
        return {true, currentReference};
    return {true, lines.at(first).FromTime()};
}

bool keepsLineInOrder(const LineList &lines, const TimeChanges &changes, int row)
{
    QString from = lines.at(row).FromTime();
    QString to = lines.at(row).ToTime();
    for (const TimeChange &change : changes) {
        if (change.row != row)
            continue;
        // Null texts fall back to the value held so far, so several changes for one row add up and
        // the later text wins. The row itself must exist in the lines.
        from = change.fromTime.isNull() ? from : change.fromTime;
        to = change.toTime.isNull() ? to : change.toTime;
    }
    const std::optional<qint64> start = timeInMs(from);
    const std::optional<qint64> end = timeInMs(to);
    // Equal start and end count as in order.
    return !start || !end || *start <= *end;
}

} // namespace TimeShift

/*
 * Carries out line actions on a SubtitleDocument as named undo steps. The editing functions first
 * work out the rows and new values, mostly with the LineInsertion, LineSplit, LineJoin and
 * LineSort rules, and only then open a NamedEditStep. That order matters, because opening the
 * scope closes whatever step was pending; an early return leaves that step alone. The document
 * records each edit made while the scope lives, and the scope's destructor pushes them as one
 * entry.
 */
#include "lineoperations.h"

#include "namededitstep.h"
#include "subtitledocument.h"

#include "effects/overridestrip.h"
#include "rules/linejoin.h"
#include "rules/linesort.h"
#include "rules/linesplit.h"

#include <numeric>

namespace LineOperations {
namespace {

std::vector<int> rowRun(int first, int count)
{
    // A negative count is raised to 0 before the cast, since size_t would turn it into a huge
    // size. rowRun(4, 3) gives 4, 5, 6.
    std::vector<int> rows(size_t(std::max(0, count)));
    std::iota(rows.begin(), rows.end(), first);
    return rows;
}

bool isRow(const SubtitleDocument &document, int row)
{
    return row >= 0 && row < document.lineCount();
}

// Replaces the lines first..last by |line|.
int replaceRun(SubtitleDocument &document, int first, int last, const SubtitleModel &line,
               const QString &stepName)
{
    // |line| is read after lines have been removed, so it must be a copy and not a reference into
    // the document's list; both join functions pass a local.
    NamedEditStep step(&document, stepName);
    // Removing only the rows after |first| keeps |first| valid for the value changes below. For
    // rows 2..4 this removes rowRun(3, 2), that is 3 and 4, and row 2 then takes the joined
    // values.
    document.removeLines(rowRun(first + 1, last - first));
    std::vector<LineValueChange> changes;
    for (int p = 0; p < SubtitleModel::propertyCount; ++p) {
        const auto property = SubtitleModel::Property(p);
        // Index is left as it is, and equal values are skipped because setLineValues() would
        // record them as edits. The empty third field is the old value, which the document fills
        // in itself.
        if (property != SubtitleModel::Property::Index &&
            line.value(property) != document.line(first).value(property))
            changes.push_back({first, property, {}, line.value(property)});
    }
    document.setLineValues(std::move(changes));
    return first;
}

} // namespace

QString insertStepName(LineInsertion::Side side)
{
    return side == LineInsertion::Side::Before ? QStringLiteral("在前面插入")
                                               : QStringLiteral("在后面插入");
}

QString propertyStepName(SubtitleModel::Property property)
{
    switch (property) {
    case SubtitleModel::Property::StyleName:
        return QStringLiteral("设置样式");
    case SubtitleModel::Property::Actor:
        return QStringLiteral("设置说话人");
    case SubtitleModel::Property::CurrentScroll:
        return QStringLiteral("设置特效");
    default:
        return QStringLiteral("编辑章节");
    }
}

int insertEmptyLine(SubtitleDocument &document, int currentRow, LineInsertion::Side side)
{
    // Placement and line are both worked out from the list as it is before the insertion; the
    // placement's row is then where the new line ends up.
    const LineInsertion::Placement placement =
        LineInsertion::placeEmptyLine(document.array(), currentRow, side);
    const SubtitleModel line = LineInsertion::emptyLine(document.array(), currentRow, placement);
    NamedEditStep step(&document, insertStepName(side));
    document.insertLines({placement.row}, LineList{line});
    return placement.row;
}

LineList linesAt(const SubtitleDocument &document, const std::vector<int> &rows)
{
    LineList lines;
    lines.reserve(qsizetype(rows.size()));
    for (int row : rows) {
        // Rows that do not exist are skipped, so the result can be shorter than |rows|. Order and
        // repeats are kept: 3, 1, 3 gives three lines.
        if (isRow(document, row))
            lines.append(document.line(row));
    }
    return lines;
}

int cutLines(SubtitleDocument &document, const std::vector<int> &rows)
{
    NamedEditStep step(&document, QStringLiteral("剪切"));
    // removeSubtitles() opens a scope of its own, which nests in this one, so the step closes here
    // under this name and not as a plain deletion.
    return document.removeSubtitles(rows);
}

RowSpan pasteLines(SubtitleDocument &document, LineList lines, int currentRow)
{
    if (lines.isEmpty())
        return {};
    // With three lines and currentRow 4 the new rows are 5, 6, 7. A row outside the list appends
    // at the end.
    const int first = isRow(document, currentRow) ? currentRow + 1 : document.lineCount();
    const int count = int(lines.size());
    NamedEditStep step(&document, QStringLiteral("粘贴"));
    document.insertLines(rowRun(first, count), std::move(lines));
    return {first, first + count - 1};
}

int splitLine(SubtitleDocument &document, int row, qsizetype position, std::optional<qint64> at)
{
    if (!isRow(document, row))
        return -1;
    LineSplit::Halves halves = LineSplit::split(document.line(row), position, at);
    NamedEditStep step(&document, QStringLiteral("拆分字幕"));
    // The first half stays in the existing line, of which only text and end time change; its other
    // properties are untouched. The second half goes in directly below, within the same step.
    document.setLineValues(
        {{row, SubtitleModel::Property::SubtitleString, {}, halves.first.SubtitleString()},
         {row, SubtitleModel::Property::ToTime, {}, halves.first.ToTime()}});
    document.insertLines({row + 1}, LineList{halves.second});
    return row;
}

int joinLines(SubtitleDocument &document, const std::vector<int> &rows)
{
    // The run test comes first because it turns down an empty list, on which rows.back() must not
    // be called.
    if (!LineJoin::isConsecutiveRun(rows) || !isRow(document, rows.back()))
        return -1;
    const SubtitleModel line = LineJoin::joined(document.array(), rows.front(), rows.back());
    return replaceRun(document, rows.front(), rows.back(), line, QStringLiteral("合并字幕"));
}

int joinBilingual(SubtitleDocument &document, const std::vector<int> &rows)
{
    if (rows.size() != 2 || !LineJoin::isConsecutiveRun(rows) || !isRow(document, rows.back()))
        return -1;
    const SubtitleModel line =
        LineJoin::bilingual(document.line(rows.front()), document.line(rows.back()));
    return replaceRun(document, rows.front(), rows.back(), line, QStringLiteral("合并为双语"));
}

std::vector<int> sortByStartTime(SubtitleDocument &document)
{
    std::vector<int> order = LineSort::startTimeOrder(document.array());
    if (order.empty())
        return order;
    const LineSort::MovedRange moved = LineSort::movedRange(order);
    // reorderLines() wants positions relative to its first row. If the order is 0, 2, 1, 3 and the
    // moved range 1..2, the slice 2, 1 becomes 1, 0. The caller still gets the full order in
    // document rows.
    std::vector<int> movedOrder(order.begin() + moved.first, order.begin() + moved.last + 1);
    for (int &from : movedOrder)
        from -= moved.first;
    NamedEditStep step(&document, QStringLiteral("按开始时间排序"));
    document.reorderLines(moved.first, std::move(movedOrder));
    return order;
}

int setProperty(SubtitleDocument &document, const std::vector<int> &rows,
                SubtitleModel::Property property, const QString &value)
{
    std::vector<LineValueChange> changes;
    for (int row : rows) {
        if (isRow(document, row) && document.line(row).value(property) != value)
            changes.push_back({row, property, {}, value});
    }
    // Counted before the list is moved away. With no changes the scope below still closes an
    // earlier open step but pushes nothing itself.
    const int count = int(changes.size());
    NamedEditStep step(&document, propertyStepName(property));
    document.setLineValues(std::move(changes));
    return count;
}

int clearOverrideTags(SubtitleDocument &document, const std::vector<int> &rows)
{
    std::vector<LineValueChange> changes;
    for (int row : rows) {
        if (!isRow(document, row))
            continue;
        // This reference into the document stays valid because nothing is edited until all texts
        // have been compared.
        const QString &text = document.line(row).SubtitleString();
        const QString stripped = withoutOverrideBlocks(text);
        if (stripped != text)
            changes.push_back({row, SubtitleModel::Property::SubtitleString, {}, stripped});
    }
    const int count = int(changes.size());
    NamedEditStep step(&document, QStringLiteral("清除特效标签"));
    document.setLineValues(std::move(changes));
    return count;
}

} // namespace LineOperations

// How the document applies recorded edits, forwards for redo and backwards for
// undo, and tells the views which rows changed.
#include "subtitledocument.h"

#include "timechangevalues.h"

#include <algorithm>

namespace {

// Beyond this many separate row ranges, announcing each range costs more than
// letting the views rebuild, so the change is announced as a reset.
constexpr size_t maxAnnouncedRanges = 32;

// Both ends are inclusive, so a single row has first equal to last and the length is last - first
// + 1.
struct RowRange
{
    int first;
    int last;
};

// Splits ascending rows into runs of consecutive rows.
std::vector<RowRange> consecutiveRanges(const std::vector<int> &rows)
{
    std::vector<RowRange> ranges;
    // Rows 2, 3, 4, 7 become the ranges 2 to 4 and 7 to 7. The rows must ascend without repeats: a
    // second 3 would not equal last + 1 and would open an overlapping range.
    for (int row : rows) {
        if (!ranges.empty() && ranges.back().last + 1 == row)
            ranges.back().last = row;
        else
            ranges.push_back({row, row});
    }
    return ranges;
}

} // namespace

void SubtitleDocument::replayEdits(const LineEditRecords &edits, Replay direction)
{
    // An insertion is undone as a removal of the same rows and a removal as an insertion, so each
    // pair shares one row numbering: that of the list which holds the lines.
    const auto replay = [this, direction](const LineEditRecord &edit) {
        const bool forward = direction == Replay::Forward;
        if (const auto *values = std::get_if<LineValueChanges>(&edit)) {
            applyValues(values->changes, forward);
        } else if (const auto *insertions = std::get_if<LineInsertions>(&edit)) {
            if (forward)
                applyInsertions(*insertions);
            else
                applyRemovals({insertions->rows, insertions->lines});
        } else if (const auto *removals = std::get_if<LineRemovals>(&edit)) {
            if (forward)
                applyRemovals(*removals);
            else
                applyInsertions({removals->rows, removals->lines});
        } else if (const auto *reordering = std::get_if<LineReordering>(&edit)) {
            applyReordering(*reordering, direction);
        } else if (const auto *shift = std::get_if<LineTimeShift>(&edit)) {
            applyTimeShift(*shift, direction);
        }
    };
    // Each record's rows fit the list as the records before it left it, so undo has to start from
    // the last record.
    if (direction == Replay::Forward)
        std::for_each(edits.begin(), edits.end(), replay);
    else
        std::for_each(edits.rbegin(), edits.rend(), replay);
}

void SubtitleDocument::applyInsertions(const LineInsertions &insertions)
{
    const std::vector<RowRange> ranges = consecutiveRanges(insertions.rows);
    if (ranges.size() > maxAnnouncedRanges) {
        emit linesAboutToBeReset();
        LineList merged;
        merged.reserve(m_data.array.size() + insertions.lines.size());
        qsizetype old = 0;
        // The rows are places in the finished list, so old lines are taken until the merged list
        // reaches the next of them. Inserting x and y at rows 1 and 3 of A B C takes A, x, B, y,
        // and the loop below adds C.
        for (qsizetype i = 0; i < insertions.lines.size(); ++i) {
            while (merged.size() < insertions.rows[size_t(i)])
                merged.append(std::move(m_data.array[old++]));
            merged.append(insertions.lines.at(i));
        }
        while (old < m_data.array.size())
            merged.append(std::move(m_data.array[old++]));
        m_data.array = std::move(merged);
        emit linesReset();
        return;
    }
    qsizetype source = 0;
    // Ascending order matters: once the earlier ranges are in, a range's final row number is also
    // its place in the list as it stands now.
    for (const RowRange &range : ranges) {
        const int count = range.last - range.first + 1;
        emit linesAboutToBeInserted(range.first, range.last);
        // The whole gap is opened with blank lines in one insert and then filled, so the lines
        // below move once for each range.
        m_data.array.insert(range.first, count, SubtitleModel());
        for (int i = 0; i < count; ++i)
            m_data.array[range.first + i] = insertions.lines.at(source++);
        emit linesInserted();
    }
}

void SubtitleDocument::applyRemovals(const LineRemovals &removals)
{
    const std::vector<RowRange> ranges = consecutiveRanges(removals.rows);
    if (ranges.size() > maxAnnouncedRanges) {
        emit linesAboutToBeReset();
        LineList kept;
        kept.reserve(m_data.array.size() - qsizetype(removals.rows.size()));
        auto removed = removals.rows.begin();
        // One pass is enough because the rows ascend: the iterator waits at the next row to drop.
        // A row out of order would stall it, and the rows after it would be kept.
        for (qsizetype row = 0; row < m_data.array.size(); ++row) {
            if (removed != removals.rows.end() && *removed == row)
                ++removed;
            else
                kept.append(std::move(m_data.array[row]));
        }
        m_data.array = std::move(kept);
        emit linesReset();
        return;
    }
    // The rows count in the list before any removal. Going from the last range to the first keeps
    // the remaining numbers valid: with rows 1 and 3 to remove, taking 1 first would turn row 3
    // into row 2.
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        emit linesAboutToBeRemoved(range->first, range->last);
        m_data.array.remove(range->first, range->last - range->first + 1);
        emit linesRemoved();
    }
}

void SubtitleDocument::applyValues(const std::vector<LineValueChange> &changes, bool useNewValues)
{
    // These starting values make an empty range, so with no changes last stays -1 and nothing is
    // announced. Changes in rows 5 and 2 are announced as 2 to 5, untouched rows between them
    // included.
    int first = lineCount();
    int last = -1;
    const auto apply = [&](const LineValueChange &change) {
        const CompactText &value = useNewValues ? change.newValue : change.oldValue;
        m_data.array[change.row].setValue(change.property, value.toString());
        first = std::min(first, change.row);
        last = std::max(last, change.row);
    };
    // When one record changes the same property of a row twice, a to b and then b to c, undo must
    // write b first and a last.
    if (useNewValues)
        std::for_each(changes.begin(), changes.end(), apply);
    else
        std::for_each(changes.rbegin(), changes.rend(), apply);
    if (last >= 0)
        emit linesChanged(first, last);
}

void SubtitleDocument::applyTimeShift(const LineTimeShift &shift, Replay direction)
{
    const qint64 difference = direction == Replay::Forward ? shift.difference : -shift.difference;
    // The rows in apart keep their times here. They must ascend and lie within the shifted span,
    // as the iterator only advances on a match. With first 4, last 8 and apart holding 6, rows 4,
    // 5, 7 and 8 move.
    auto apart = shift.apart.begin();
    for (int row = shift.first; row <= shift.last; ++row) {
        if (apart != shift.apart.end() && *apart == row) {
            ++apart;
            continue;
        }
        SubtitleModel &line = m_data.array[row];
        line.setStart(LineTime::ofMs(line.start().ms() + difference));
        line.setEnd(LineTime::ofMs(line.end().ms() + difference));
    }
    emit linesChanged(shift.first, shift.last);
}

void SubtitleDocument::applyReordering(const LineReordering &reordering, Replay direction)
{
    emit linesAboutToBeReset();
    const std::vector<int> &order = reordering.order;
    // The entry order[i] is the offset from reordering.first of the line that goes to place i.
    // With order 2, 0, 1, A B C becomes C A B forwards, and backwards C returns to place 2, A to 0
    // and B to 1. The order must name each offset once, or a line would be moved from twice.
    LineList moved(qsizetype(order.size()));
    SubtitleModel *lines = m_data.array.data() + reordering.first;
    for (size_t i = 0; i < order.size(); ++i) {
        if (direction == Replay::Forward)
            moved[qsizetype(i)] = std::move(lines[order[i]]);
        else
            moved[order[i]] = std::move(lines[i]);
    }
    std::move(moved.begin(), moved.end(), lines);
    emit linesReset();
}

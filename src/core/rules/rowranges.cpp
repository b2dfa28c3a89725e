/*
 * Orders and joins the runs once, in of(), so that later lookups can binary search them.
 * contains() and nearestTo() both find the first run starting after the row and then look at the
 * run before it, which works only while runs stay sorted and separate. The row total summed there
 * sizes the list rows() fills.
 */
#include "rowranges.h"

#include <algorithm>
#include <cstdlib>

RowRanges RowRanges::of(std::vector<Run> runs)
{
    std::erase_if(runs, [](const Run &run) { return run.last < run.first; });
    std::sort(runs.begin(), runs.end(),
              [](const Run &a, const Run &b) { return a.first < b.first; });
    RowRanges ranges;
    for (const Run &run : runs) {
        // The + 1 also joins runs that only touch: 1..3 and 4..6 become 1..6.
        if (!ranges.m_runs.empty() && run.first <= ranges.m_runs.back().last + 1)
            ranges.m_runs.back().last = std::max(ranges.m_runs.back().last, run.last);
        else
            ranges.m_runs.push_back(run);
    }
    for (const Run &run : ranges.m_runs)
        ranges.m_rowCount += std::size_t(run.last - run.first + 1);
    return ranges;
}

bool RowRanges::contains(int row) const
{
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), row,
                         [](int value, const Run &run) { return value < run.first; });
    return after != m_runs.begin() && row <= std::prev(after)->last;
}

int RowRanges::nearestTo(int row) const
{
    if (m_runs.empty())
        return -1;
    const auto after =
        std::upper_bound(m_runs.begin(), m_runs.end(), row,
                         [](int value, const Run &run) { return value < run.first; });
    if (after == m_runs.begin())
        return after->first;
    // Inside a run this is the row itself, at distance 0. With runs 1..3 and 9..9, row 6 is 3 from
    // both and gives 3.
    const int below = std::min(row, std::prev(after)->last);
    if (after == m_runs.end() || row - below <= after->first - row)
        return below;
    return after->first;
}

std::vector<int> RowRanges::rows() const
{
    std::vector<int> rows;
    rows.reserve(m_rowCount);
    for (const Run &run : m_runs)
        for (int row = run.first; row <= run.last; ++row)
            rows.push_back(row);
    return rows;
}

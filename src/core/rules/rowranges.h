#pragma once

#include <cstddef>
#include <vector>

// A set of rows kept as runs of consecutive rows, in order, none touching another:
// the selected lines of a table, where selecting all of a million lines is one run.
// Questions about the set cost the number of runs, not the number of rows.
class RowRanges
{
public:
    struct Run
    {
        int first;
        int last; // inclusive

        bool operator==(const Run &) const = default;
    };

    RowRanges() = default;
    // Runs in any order, overlapping or touching, are joined; empty ones dropped.
    static RowRanges of(std::vector<Run> runs);

    const std::vector<Run> &runs() const { return m_runs; }
    bool isEmpty() const { return m_runs.empty(); }
    std::size_t rowCount() const { return m_rowCount; }
    // One run of two rows or more.
    bool isConsecutiveRun() const { return m_runs.size() == 1 && m_rowCount >= 2; }
    bool contains(int row) const;
    // The row of the set nearest to |row| (the earlier one of two as near); -1 when empty.
    int nearestTo(int row) const;
    // Every row, in order.
    std::vector<int> rows() const;

private:
    std::vector<Run> m_runs;
    std::size_t m_rowCount = 0;
};

/*
 * Works out a stable order by start time without touching the lines, and narrows it to the span of
 * rows that changes. Each entry of an order is the present row of the line that belongs at that
 * position.
 */
#include "linesort.h"

#include "model/timecode.h"

#include <algorithm>
#include <numeric>

namespace LineSort {
namespace {

qint64 startOf(const SubtitleModel &line)
{
    return line.startMs([](QStringView text) { return TimeCode::convertStringTosmTime(text); });
}

} // namespace

std::vector<int> startTimeOrder(const LineList &lines)
{
    // The starts are read once here, so the sort compares numbers instead of parsing text at each
    // comparison.
    std::vector<qint64> starts;
    starts.reserve(size_t(lines.size()));
    for (const SubtitleModel &line : lines)
        starts.push_back(startOf(line));
    if (std::is_sorted(starts.begin(), starts.end()))
        return {};
    std::vector<int> order(starts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&starts](int a, int b) { return starts[size_t(a)] < starts[size_t(b)]; });
    return order;
}

MovedRange movedRange(const std::vector<int> &order)
{
    int first = 0;
    int last = int(order.size()) - 1;
    // The order {0, 2, 1, 3} gives 1 to 2; one that moves nothing ends with first just past last,
    // an empty range.
    while (first <= last && order[size_t(first)] == first)
        ++first;
    while (last >= first && order[size_t(last)] == last)
        --last;
    return {first, last};
}

} // namespace LineSort

#pragma once

#include "model/subtitledata.h"

#include <vector>

// Ordering the lines by their start times.
namespace LineSort {

// The rows in order of their start times; lines that start together keep their
// order. Empty when the lines are in that order already.
std::vector<int> startTimeOrder(const LineList &lines);

// The rows first..last that |order| moves: the first and last row where it differs
// from the order the lines have now. Rows outside stay where they are.
struct MovedRange
{
    int first = 0;
    int last = -1;
    friend bool operator==(const MovedRange &, const MovedRange &) = default;
};
MovedRange movedRange(const std::vector<int> &order);

} // namespace LineSort

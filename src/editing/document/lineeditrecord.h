#pragma once

#include "model/compacttext.h"
#include "model/subtitledata.h"

#include <variant>
#include <vector>

// The primitive changes to a line list, each over many lines at once so that a
// user action on a hundred thousand lines stays one cheap record. An edit step
// keeps them in the order they were applied; undoing plays their inverses backwards.

struct LineValueChange
{
    int row;
    SubtitleModel::Property property;
    CompactText oldValue;
    CompactText newValue;
};

struct LineValueChanges
{
    std::vector<LineValueChange> changes;
};

// Lines that entered the list; |rows| ascending, each the line's position after
// all of them were inserted.
struct LineInsertions
{
    std::vector<int> rows;
    LineList lines;
};

// Lines that left the list; |rows| ascending, each the line's position before
// any of them were removed.
struct LineRemovals
{
    std::vector<int> rows;
    LineList lines;
};

// Lines that changed places among the rows first..first + order.size() - 1: the
// line now at first + i came from first + order[i].
struct LineReordering
{
    int first;
    std::vector<int> order;
};

// Lines first..last moved by |difference| milliseconds, start and end, but for the
// rows in |apart| (ascending): one record for a shift of any number of lines. The
// rows apart are those a plain addition would not move back exactly; the step
// records their changes as values.
struct LineTimeShift
{
    int first;
    int last;
    qint64 difference;
    std::vector<int> apart;
};

using LineEditRecord =
    std::variant<LineValueChanges, LineInsertions, LineRemovals, LineReordering, LineTimeShift>;
using LineEditRecords = std::vector<LineEditRecord>;

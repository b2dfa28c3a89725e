#pragma once

#include "model/subtitledata.h"

// Where an empty line inserted next to the current one goes, and its times. The
// new line fills the gap between the current line and its neighbour on that side,
// but lasts no more than two seconds, the end nearest the current line. Without a
// gap (the lines touch or overlap, or there is no neighbour) it lasts two seconds:
// after the current line from its end, ending no later than TimeCode::maxMs; before
// it up to its start, no earlier than zero, and from its start when it starts at
// zero. In an empty list it runs from zero to two seconds.
namespace LineInsertion {

enum class Side { Before, After };

inline constexpr qint64 longestEmptyLine = 2000;

struct Placement
{
    int row = 0; // where the line goes in the list
    qint64 start = 0;
    qint64 end = 0;
    friend bool operator==(const Placement &, const Placement &) = default;
};

// |currentRow| -1 means no current line: before inserts first, after inserts last.
Placement placeEmptyLine(const LineList &lines, int currentRow, Side side);

// An empty line with those times, numbered row + 1, in the current line's style
// (Default in an empty list).
SubtitleModel emptyLine(const LineList &lines, int currentRow, const Placement &placement);

} // namespace LineInsertion

#pragma once

#include "model/subtitledata.h"

#include <vector>

// Joining lines into one. The joined line keeps the first line's style, actor,
// effect, layer, margins and comment mark, and runs from the earliest start to
// the latest end of the lines joined. Row breaks are written CR LF, or LF when
// the first text that has a row break uses LF alone.
namespace LineJoin {

// Whether |rows| (ascending) are consecutive rows, at least two of them: the only
// selection the joins act on.
bool isConsecutiveRun(const std::vector<int> &rows);

// The lines first..last as one (合并字幕): their texts one after another, each
// on rows of its own, their own row breaks kept. Empty texts add no row, and a
// later line that opens with the same override block as the first loses it.
SubtitleModel joined(const LineList &lines, int first, int last);

// Two lines as one bilingual line (合并为双语): exactly two rows, the upper
// line's text above the lower line's, each text's own row breaks made spaces.
// Override blocks stay, so a smaller font on the lower row is kept.
SubtitleModel bilingual(const SubtitleModel &upper, const SubtitleModel &lower);

} // namespace LineJoin

#pragma once

#include "model/subtitledata.h"

#include <QString>

#include <vector>

// 打开参考字幕: the lines of a reference file (the original, say) matched to a
// document's lines by time. Each reference line goes to the document line it
// overlaps longest (the earlier one on a tie); a document line may so take
// several, in order of time. Comment rows on either side are passed over, and a
// reference line that overlaps no line is unmatched.
struct ReferenceMatch
{
    // Per document row: the reference rows it takes, ascending by start.
    std::vector<std::vector<int>> referenceRows;
    // Reference rows that overlap no document line, in file order.
    std::vector<int> unmatched;

    // The texts of the reference rows row |row| takes, one after another on rows
    // of their own (CR LF between); empty when it takes none.
    QString referenceText(const LineList &reference, int row) const;
};

ReferenceMatch matchByOverlap(const LineList &lines, const LineList &reference);

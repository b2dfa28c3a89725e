/*
 * Pairs reference lines with document lines by how long they are on screen together. Both lists
 * are first reduced to spans sorted by start, which keep their row numbers; each reference span
 * then searches only the stretch of document spans that could reach it. The result holds row
 * numbers, not texts, so referenceText() needs the same reference list, unchanged, that was
 * matched.
 */
#include "referencematch.h"

#include "model/timecode.h"

#include <algorithm>

namespace {

struct Span
{
    qint64 start;
    qint64 end;
    int row;
};

std::vector<Span> spansOf(const LineList &lines)
{
    std::vector<Span> spans;
    for (int row = 0; row < int(lines.size()); ++row) {
        const SubtitleModel &line = lines.at(row);
        if (line.isComment())
            continue;
        // A line that ends at or before its start can overlap nothing, so it gets no span; a
        // reference line of that kind is not listed as unmatched either.
        const qint64 start = TimeCode::convertStringTosmTime(line.FromTime());
        const qint64 end = TimeCode::convertStringTosmTime(line.ToTime());
        if (end > start)
            spans.push_back({start, end, row});
    }
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) {
        return a.start < b.start || (a.start == b.start && a.row < b.row);
    });
    return spans;
}

} // namespace

ReferenceMatch matchByOverlap(const LineList &lines, const LineList &reference)
{
    ReferenceMatch match;
    match.referenceRows.resize(size_t(lines.size()));
    const std::vector<Span> own = spansOf(lines);
    // Bounds how far back the search must look: with a longest line of 10000, one that reaches a
    // reference start of 9500 cannot start before -500.
    qint64 longest = 0;
    for (const Span &span : own)
        longest = std::max(longest, span.end - span.start);
    for (const Span &ref : spansOf(reference)) {
        // The document lines starting before the reference line ends, and late
        // enough to reach past its start.
        auto it = std::lower_bound(own.begin(), own.end(), ref.start - longest,
                                   [](const Span &span, qint64 at) { return span.start < at; });
        int best = -1;
        qint64 bestOverlap = 0;
        for (; it != own.end() && it->start < ref.end; ++it) {
            const qint64 overlap = std::min(it->end, ref.end) - std::max(it->start, ref.start);
            if (overlap > bestOverlap ||
                (overlap == bestOverlap && overlap > 0 && it->row < best)) {
                bestOverlap = overlap;
                best = it->row;
            }
        }
        if (best < 0)
            match.unmatched.push_back(ref.row);
        else
            match.referenceRows[size_t(best)].push_back(ref.row);
    }
    // They were gathered in order of start time, which need not be file order.
    std::sort(match.unmatched.begin(), match.unmatched.end());
    return match;
}

QString ReferenceMatch::referenceText(const LineList &reference, int row) const
{
    QStringList texts;
    for (int ref : referenceRows.at(size_t(row)))
        texts.append(reference.at(ref).SubtitleString());
    return texts.join(QStringLiteral("\r\n"));
}

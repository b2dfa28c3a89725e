/*
 * Keeps the lines near the playhead by comparing their times in milliseconds with a window that
 * reaches further forward than back.
 */
#include "playheadspan.h"

#include "model/timecode.h"

namespace {

constexpr qint64 msBefore = 2 * 60 * 1000;
constexpr qint64 msAfter = 10 * 60 * 1000;
constexpr qint64 innerMarginMs = 60 * 1000;

qint64 msOf(QStringView time)
{
    if (const std::optional<qint64> ms = TimeCode::fixedLayoutMs(time))
        return *ms;
    return TimeCode::convertStringTosmTime(time);
}

} // namespace

PlayheadSpan PlayheadSpan::around(qint64 playheadMs)
{
    return {playheadMs - msBefore, playheadMs + msAfter};
}

bool PlayheadSpan::keepsUpWith(qint64 playheadMs) const
{
    // Around a playhead at 300000 the window is 180000 to 900000, so this holds from 240000 to
    // 840000, both included.
    return fromMs + innerMarginMs <= playheadMs && playheadMs <= toMs - innerMarginMs;
}

bool PlayheadSpan::meets(qint64 startMs, qint64 endMs) const
{
    // The comparisons are strict: a line that ends exactly at fromMs does not count.
    return startMs < endMs && startMs < toMs && endMs > fromMs;
}

LineList linesMeeting(const LineList &lines, PlayheadSpan span)
{
    LineList met;
    CompactText::Scratch fromScratch;
    CompactText::Scratch toScratch;
    for (const SubtitleModel &line : lines)
        if (!line.isComment() &&
            span.meets(msOf(line.fromTimeView(fromScratch)), msOf(line.toTimeView(toScratch))))
            met.append(line);
    return met;
}

/*
 * Adjusts line times in a fixed run of optional steps: lead-in, lead-out, linking, snapping to
 * keyframes and a minimum duration. The steps share one vector, so each works on the times the
 * former ones left. They visit the lines through an index list sorted once by the input starts,
 * which leaves the vector's own order alone. Lines that come out ending before they start get
 * their input times back.
 */
#include "postprocessor.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

using Order = std::vector<std::size_t>;

Order byStart(const std::vector<TimeSpan> &spans)
{
    Order order(spans.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spans[a].start < spans[b].start; });
    return order;
}

// Runs |rule| over the lines in start order, and counts the spans it changed.
int applied(std::vector<TimeSpan> &spans, const Order &order,
            const std::function<void(std::size_t position)> &rule)
{
    const std::vector<TimeSpan> before = spans;
    for (std::size_t position = 0; position < order.size(); ++position)
        rule(position);
    int changed = 0;
    for (std::size_t index = 0; index < spans.size(); ++index)
        changed += spans[index] == before[index] ? 0 : 1;
    return changed;
}

void addLeadIn(std::vector<TimeSpan> &spans, const Order &order, std::size_t position,
               qint64 leadIn)
{
    TimeSpan &span = spans[order[position]];
    qint64 start = std::max<qint64>(span.start - leadIn, 0);
    if (position > 0) {
        const qint64 previousEnd = spans[order[position - 1]].end;
        // The previous end is a limit where the two lines don't overlap: with that end at 1000, a
        // start of 1200 and 300 of lead-in, the start becomes 1000, not 900. Overlapping lines
        // ignore it.
        if (previousEnd <= span.start)
            start = std::max(start, previousEnd);
    }
    span.start = std::min(span.start, start);
}

void addLeadOut(std::vector<TimeSpan> &spans, const Order &order, std::size_t position,
                qint64 leadOut)
{
    TimeSpan &span = spans[order[position]];
    qint64 end = span.end + leadOut;
    if (position + 1 < order.size()) {
        // With lead-in on, this start has already moved, so lead-out gets what is left: in a gap
        // from 1000 to 1500, a lead-in of 200 leaves 1300 as the limit.
        const qint64 nextStart = spans[order[position + 1]].start;
        if (nextStart >= span.end)
            end = std::min(end, nextStart);
    }
    span.end = std::max(span.end, end);
}

void link(std::vector<TimeSpan> &spans, const Order &order, std::size_t position, qint64 threshold,
          qint64 gap)
{
    if (position + 1 >= order.size())
        return;
    TimeSpan &span = spans[order[position]];
    const qint64 nextStart = spans[order[position + 1]].start;
    const qint64 distance = nextStart - span.end;
    if (distance <= 0 || distance > threshold || distance == gap)
        return;
    // A distance below the gap pulls the end back: end 1000, next start 1040 and gap 80 give 960.
    // The test keeps the line longer than zero.
    if (nextStart - gap > span.start)
        span.end = nextStart - gap;
}

// |keyframes| must be ascending, both for the binary search and for stopping at the first one at
// or after |ms|. A tie goes to the earlier: 960 and 1040 around 1000 give 960.
std::optional<qint64> nearestKeyframe(const std::vector<qint64> &keyframes, qint64 ms,
                                      qint64 before, qint64 after)
{
    const auto first = std::lower_bound(keyframes.begin(), keyframes.end(), ms - before);
    std::optional<qint64> nearest;
    for (auto it = first; it != keyframes.end() && *it <= ms + after; ++it) {
        if (!nearest || std::abs(*it - ms) < std::abs(*nearest - ms))
            nearest = *it;
        if (*it >= ms)
            break;
    }
    return nearest;
}

// Start and end look for their keyframes independently, so they can land on the same one or even
// cross.
void snap(TimeSpan &span, const std::vector<qint64> &keyframes, const PostProcessSettings &s)
{
    if (const auto start = nearestKeyframe(keyframes, span.start, s.startBeforeMs, s.startAfterMs))
        span.start = *start;
    if (const auto end = nearestKeyframe(keyframes, span.end, s.endBeforeMs, s.endAfterMs))
        span.end = *end;
}

void lengthen(std::vector<TimeSpan> &spans, const Order &order, std::size_t position,
              qint64 minimum)
{
    TimeSpan &span = spans[order[position]];
    if (span.duration() >= minimum)
        return;
    qint64 end = span.start + minimum;
    if (position + 1 < order.size()) {
        const qint64 nextStart = spans[order[position + 1]].start;
        // The line may stay below the minimum: 1000 to 1300 with a minimum of 1000 and the next
        // start at 1800 ends at 1800.
        if (nextStart >= span.end)
            end = std::min(end, nextStart);
    }
    span.end = std::max(span.end, end);
}

int restoredBackwards(std::vector<TimeSpan> &spans, const std::vector<TimeSpan> &original)
{
    int leftOut = 0;
    for (std::size_t index = 0; index < spans.size(); ++index) {
        if (spans[index].end < spans[index].start) {
            // This undoes the earlier steps for the line too, though their counts still include
            // it.
            spans[index] = original[index];
            ++leftOut;
        }
    }
    return leftOut;
}

} // namespace

PostProcessResult postProcess(const std::vector<TimeSpan> &spans,
                              const PostProcessSettings &settings,
                              const std::vector<qint64> &keyframesMs, std::optional<FrameRate> rate)
{
    PostProcessResult result;
    result.spans = spans;
    std::vector<TimeSpan> &out = result.spans;
    const Order order = byStart(spans);
    if (settings.leadIn)
        result.leadInChanged = applied(out, order, [&](std::size_t position) {
            addLeadIn(out, order, position, settings.leadInMs);
        });
    if (settings.leadOut)
        result.leadOutChanged = applied(out, order, [&](std::size_t position) {
            addLeadOut(out, order, position, settings.leadOutMs);
        });
    if (settings.link) {
        // Without a rate the gap is 0, so linked lines meet exactly; 2 frames at 25 fps make 80
        // ms.
        const qint64 gap = rate && settings.linkGapFrames > 0
                               ? FrameMath::framesDurationMs(settings.linkGapFrames, *rate)
                               : 0;
        result.linkChanged = applied(out, order, [&](std::size_t position) {
            link(out, order, position, settings.linkThresholdMs, gap);
        });
    }
    if (settings.snapToKeyframes && !keyframesMs.empty())
        result.keyframeChanged = applied(out, order, [&](std::size_t position) {
            snap(out[order[position]], keyframesMs, settings);
        });
    // Runs after snapping, so a lengthened end may leave its keyframe.
    if (settings.minDuration)
        result.minDurationChanged = applied(out, order, [&](std::size_t position) {
            lengthen(out, order, position, settings.minDurationMs);
        });
    result.leftOut = restoredBackwards(out, spans);
    return result;
}

/*
 * Builds the zoom levels once, from finest to coarsest, and answers span() from the level that
 * suits the stretch asked for.
 */
#include "audiopeaks.h"

#include <algorithm>

namespace {

Peak joined(Peak a, Peak b)
{
    return {std::min(a.low, b.low), std::max(a.high, b.high)};
}

std::vector<Peak> coarser(const std::vector<Peak> &finer)
{
    // Rounded up so that a partial group keeps its peak: 10 peaks give 3, the last joining two.
    std::vector<Peak> result((finer.size() + AudioPeaks::levelFactor - 1) /
                             AudioPeaks::levelFactor);
    for (size_t i = 0; i < finer.size(); ++i) {
        Peak &target = result[i / AudioPeaks::levelFactor];
        // The first of a group is assigned, since joining it with the zero default would pull the
        // range to silence.
        target = i % AudioPeaks::levelFactor == 0 ? finer[i] : joined(target, finer[i]);
    }
    return result;
}

} // namespace

AudioPeaks::AudioPeaks(std::vector<Peak> finest)
{
    m_levels.push_back(std::move(finest));
    while (m_levels.back().size() > 1 && m_levels.size() < 12)
        m_levels.push_back(coarser(m_levels.back()));
}

qint64 AudioPeaks::bucketMs(int level) const
{
    qint64 ms = 1;
    for (int i = 0; i < level; ++i)
        ms *= levelFactor;
    return ms;
}

Peak AudioPeaks::span(qint64 fromMs, qint64 toMs) const
{
    fromMs = std::max<qint64>(fromMs, 0);
    toMs = std::min(toMs, durationMs());
    if (toMs <= fromMs)
        return {};
    // For [10, 30) the level of 16 ms is chosen, as 64 exceeds 20; buckets 0 and 1 are joined,
    // covering 0 to 32.
    int chosen = 0;
    while (chosen + 1 < levelCount() && bucketMs(chosen + 1) <= toMs - fromMs)
        ++chosen;
    const qint64 bucket = bucketMs(chosen);
    const std::vector<Peak> &peaks = m_levels[chosen];
    const qint64 first = fromMs / bucket;
    const qint64 last = std::min<qint64>((toMs + bucket - 1) / bucket, qint64(peaks.size()));
    Peak result = peaks[first];
    for (qint64 i = first + 1; i < last; ++i)
        result = joined(result, peaks[i]);
    return result;
}

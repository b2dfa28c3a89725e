/*
 * Reduces interleaved float samples, fed in blocks of any length, to one low/high pair per
 * millisecond. add() cuts each block where a millisecond ends and carries the unfinished one in
 * the members to the next call; take() closes that one and hands over the list.
 */
#include "peakaccumulator.h"

#include <algorithm>
#include <cmath>

namespace {

qint16 scaled(float fraction)
{
    return qint16(std::lround(std::clamp(fraction, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

PeakAccumulator::PeakAccumulator(int sampleRate, int channels)
    : m_sampleRate(std::max(sampleRate, 1)), m_channels(std::max(channels, 1))
{
    m_bucketEnd = bucketEnd();
}

qint64 PeakAccumulator::bucketEnd() const
{
    // Rounds up: at 44100 Hz the first bucket ends before frame 45, the second before frame 89
    // (88200 + 999 over 1000).
    return ((m_bucket + 1) * m_sampleRate + 999) / 1000;
}

void PeakAccumulator::startBucket()
{
    m_peaks.push_back({scaled(m_low), scaled(m_high)});
    ++m_bucket;
    m_bucketEnd = bucketEnd();
    m_low = m_high = 0;
    m_bucketHasSamples = false;
}

void PeakAccumulator::add(const float *samples, qint64 frames)
{
    while (frames > 0) {
        const qint64 run = std::min(frames, m_bucketEnd - m_frame);
        const float *end = samples + run * m_channels;
        // Seeded from a real sample, since starting at 0 would stretch a bucket lying wholly above
        // zero.
        float low = m_bucketHasSamples ? m_low : samples[0];
        float high = m_bucketHasSamples ? m_high : samples[0];
        for (const float *sample = samples; sample < end; ++sample) {
            low = std::min(low, *sample);
            high = std::max(high, *sample);
        }
        m_low = low;
        m_high = high;
        m_bucketHasSamples = true;
        samples = end;
        frames -= run;
        m_frame += run;
        if (m_frame == m_bucketEnd)
            startBucket();
    }
}

std::vector<Peak> PeakAccumulator::take()
{
    if (m_bucketHasSamples)
        startBucket();
    return std::move(m_peaks);
}

#pragma once

#include "audiopeaks.h"

#include <vector>

// Gathers decoded samples into one peak per millisecond. Millisecond n covers
// the samples from ceil(n * rate / 1000) on, so rates that are not whole
// multiples of 1000 (44.1 kHz) keep in step with the clock.
class PeakAccumulator
{
public:
    PeakAccumulator(int sampleRate, int channels);

    // |frames| frames of |channels| interleaved samples, full scale at ±1.
    void add(const float *samples, qint64 frames);
    qint64 framesAdded() const { return m_frame; }
    // The peaks gathered so far, the last millisecond included even if short.
    std::vector<Peak> take();

private:
    void startBucket();
    qint64 bucketEnd() const;

    int m_sampleRate;
    int m_channels;
    qint64 m_frame = 0;
    qint64 m_bucket = 0;
    qint64 m_bucketEnd = 0;
    float m_low = 0;
    float m_high = 0;
    bool m_bucketHasSamples = false;
    std::vector<Peak> m_peaks;
};

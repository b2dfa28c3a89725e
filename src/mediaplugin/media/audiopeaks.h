#pragma once

#include <QtGlobal>

#include <vector>

// The loudest and quietest sample of a stretch of audio, over all channels, as
// fractions of full scale times 32767.
struct Peak
{
    qint16 low = 0;
    qint16 high = 0;

    float lowFraction() const { return low / 32767.0f; }
    float highFraction() const { return high / 32767.0f; }
};

// The outline of a whole audio track at several zoom levels. Level 0 holds one
// peak per millisecond; each next level joins four peaks of the level below, so a
// view of any width reads at most a few peaks per pixel column.
class AudioPeaks
{
public:
    static constexpr int levelFactor = 4;

    // |finest| holds one peak per millisecond from the start of the track.
    explicit AudioPeaks(std::vector<Peak> finest);

    qint64 durationMs() const { return qint64(m_levels.front().size()); }
    int levelCount() const { return int(m_levels.size()); }
    // Milliseconds each peak of |level| stands for.
    qint64 bucketMs(int level) const;
    const std::vector<Peak> &level(int level) const { return m_levels.at(level); }

    // The peak of [fromMs, toMs), read from the coarsest level whose peaks still
    // fit inside the stretch; silence past the end of the track.
    Peak span(qint64 fromMs, qint64 toMs) const;

private:
    std::vector<std::vector<Peak>> m_levels;
};

#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The spectrogram of a sound: one column every 10 ms, each the energy of bandCount
// bands spaced evenly on a logarithmic frequency scale from lowestHz to highestHz,
// as a level from 0 (-100 dB or less) to 255 (0 dB, a full-scale sine). Columns are
// kept in tiles of tileColumns, so that memory grows with the length in small
// steps: 24 minutes take about 14 MB.
class Spectrogram
{
public:
    static constexpr int bandCount = 96;
    static constexpr int columnMs = 10;
    static constexpr int tileColumns = 1024;
    static constexpr double lowestHz = 50;
    static constexpr double highestHz = 8000;

    qint64 columnCount() const { return m_columns; }
    qint64 durationMs() const { return m_columns * columnMs; }
    // The level of |band| in the column at |column| (0 outside the sound).
    std::uint8_t level(qint64 column, int band) const;
    static double bandLowHz(int band);
    // The band that holds |hz|; -1 below the lowest, bandCount above the highest.
    static int bandOf(double hz);

    void appendColumn(const std::uint8_t *levels);

private:
    std::vector<std::vector<std::uint8_t>> m_tiles;
    qint64 m_columns = 0;
};

// Turns mono samples at |sampleRate| into spectrogram columns: a Hann-windowed FFT
// (libavutil's av_tx) of 2048 samples every 10 ms.
class SpectrumAnalyzer
{
public:
    explicit SpectrumAnalyzer(int sampleRate);
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer &) = delete;
    SpectrumAnalyzer &operator=(const SpectrumAnalyzer &) = delete;

    void add(const float *samples, int count);
    // The columns so far; the analyzer is spent afterwards.
    std::shared_ptr<const Spectrogram> finish();

private:
    void analyseWindow();

    struct Transform;
    std::unique_ptr<Transform> m_transform;
    int m_sampleRate;
    int m_hop;
    std::vector<float> m_pending; // samples not yet past a whole hop
    std::shared_ptr<Spectrogram> m_spectrogram;
    std::vector<std::pair<int, int>> m_bandBins; // first and last FFT bin of each band
};

struct SpectrogramResult
{
    std::shared_ptr<const Spectrogram> spectrogram; // null when nothing could be read
    QString message;                                // why, when it is null
    bool cancelled = false;
};

// Decodes the first audio track of |path| (mixed down to mono, resampled to 16 kHz)
// into a spectrogram. Blocks; meant for a worker thread; reports 0 to 100 through
// |progress| and stops soon after |cancel|.
SpectrogramResult computeSpectrogram(const QString &path, const std::atomic<bool> &cancel,
                                     const std::function<void(int percent)> &progress = {});

/*
 * Computes a spectrogram of a file's audio track, with one column of band levels per time step.
 * Frames from AudioStream are resampled to mono floats at a fixed rate and added to the analyzer,
 * which cuts them into overlapping windows, transforms each and appends a column to the
 * spectrogram. After the last frame the resampler is drained, and then finish() pads the end and
 * hands the result over. Columns are stored in tiles, so a long track needs no single huge block.
 */
#include "frequencymap.h"

#include "audiostream.h"
#include "ffmpegpointers.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/tx.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// At 16000 Hz this window lasts 128 ms and its bins lie 7.8125 Hz apart.
constexpr int fftSize = 2048;
constexpr int analysisRate = 16000;
// Levels run from 0 at this loudness or below to 255 at 0 dB.
constexpr double floorDb = -100;

} // namespace

// Positions outside the map read as 0, so callers may pass what bandOf() gives for a frequency
// beyond either end.
std::uint8_t Spectrogram::level(qint64 column, int band) const
{
    if (column < 0 || column >= m_columns || band < 0 || band >= bandCount)
        return 0;
    const auto &tile = m_tiles[std::size_t(column / tileColumns)];
    return tile[std::size_t(column % tileColumns) * bandCount + std::size_t(band)];
}

// The bands are evenly spaced in pitch, not in hertz. bandCount itself is a valid argument and
// gives the upper edge of the last band.
double Spectrogram::bandLowHz(int band)
{
    return lowestHz * std::pow(highestHz / lowestHz, double(band) / bandCount);
}

// The inverse of bandLowHz(): -1 below the lowest frequency, bandCount from the highest up.
int Spectrogram::bandOf(double hz)
{
    if (hz < lowestHz)
        return -1;
    const int band =
        int(std::floor(std::log(hz / lowestHz) / std::log(highestHz / lowestHz) * bandCount));
    return std::min(band, bandCount);
}

void Spectrogram::appendColumn(const std::uint8_t *levels)
{
    // Reserving a whole tile when it is begun keeps the inserts that fill it from reallocating.
    if (m_columns % tileColumns == 0) {
        m_tiles.emplace_back();
        m_tiles.back().reserve(std::size_t(tileColumns) * bandCount);
    }
    m_tiles.back().insert(m_tiles.back().end(), levels, levels + bandCount);
    ++m_columns;
}

// av_tx's SIMD code wants its buffers aligned as av_malloc aligns them.
struct SpectrumAnalyzer::Transform
{
    AVTXContext *context = nullptr;
    av_tx_fn transform = nullptr;
    std::vector<float> window;
    float *input = static_cast<float *>(av_malloc(sizeof(float) * (fftSize + 2)));
    // A real transform of 2048 samples gives 1025 bins, from 0 Hz to half the sample rate.
    AVComplexFloat *output =
        static_cast<AVComplexFloat *>(av_malloc(sizeof(AVComplexFloat) * (fftSize / 2 + 1)));
    ~Transform()
    {
        av_tx_uninit(&context);
        av_free(input);
        av_free(output);
    }
};

SpectrumAnalyzer::SpectrumAnalyzer(int sampleRate)
    : m_transform(std::make_unique<Transform>()), m_sampleRate(sampleRate),
      m_hop(sampleRate * Spectrogram::columnMs / 1000),
      m_spectrogram(std::make_shared<Spectrogram>())
{
    const float scale = 1.0f;
    av_tx_init(&m_transform->context, &m_transform->transform, AV_TX_FLOAT_RDFT, 0, fftSize, &scale,
               0);
    m_transform->window.resize(fftSize);
    for (int i = 0; i < fftSize; ++i)
        m_transform->window[std::size_t(i)] =
            float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (fftSize - 1)));
    // The window starts half a window before the column's time: it is centred there.
    m_pending.assign(fftSize / 2, 0.0f);
    const double binHz = double(sampleRate) / fftSize;
    for (int band = 0; band < Spectrogram::bandCount; ++band) {
        // A bin on the edge of two bands goes to the upper one. With 7.8125 Hz bins, a band of 100
        // to 110 Hz takes bins 13 and 14, while one of 100 to 101 Hz would get 13 to 12, which is
        // empty, and falls back to bin 13.
        const int first = int(std::ceil(Spectrogram::bandLowHz(band) / binHz));
        const int last = int(std::ceil(Spectrogram::bandLowHz(band + 1) / binHz)) - 1;
        // A band narrower than a bin takes the bin its middle falls in.
        const int middle = int(std::lround(
            std::sqrt(Spectrogram::bandLowHz(band) * Spectrogram::bandLowHz(band + 1)) / binHz));
        m_bandBins.emplace_back(last >= first ? std::pair(first, last) : std::pair(middle, middle));
    }
}

SpectrumAnalyzer::~SpectrumAnalyzer() = default;

// Takes blocks of any length. Samples short of a full window stay in m_pending for the next call,
// and windows overlap because only m_hop samples are dropped after each.
void SpectrumAnalyzer::add(const float *samples, int count)
{
    m_pending.insert(m_pending.end(), samples, samples + count);
    std::size_t used = 0;
    while (m_pending.size() - used >= std::size_t(fftSize)) {
        // Copied because the analysis multiplies its input by the window in place, and the
        // following windows need the samples unchanged.
        std::copy_n(m_pending.begin() + std::ptrdiff_t(used), fftSize, m_transform->input);
        analyseWindow();
        used += std::size_t(m_hop);
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(used));
}

void SpectrumAnalyzer::analyseWindow()
{
    Transform &t = *m_transform;
    for (int i = 0; i < fftSize; ++i)
        t.input[std::size_t(i)] *= t.window[std::size_t(i)];
    t.transform(t.context, t.output, t.input, sizeof(float));
    // A full-scale sine gives |X| = N/4 through the Hann window: that is 0 dB.
    constexpr double reference = double(fftSize) / 4;
    std::uint8_t levels[Spectrogram::bandCount];
    for (int band = 0; band < Spectrogram::bandCount; ++band) {
        double energy = 0;
        const auto [first, last] = m_bandBins[std::size_t(band)];
        // The second bound keeps bands above half the sample rate from reading past the
        // transform's output.
        for (int bin = first; bin <= last && bin <= fftSize / 2; ++bin)
            energy += double(t.output[std::size_t(bin)].re) * t.output[std::size_t(bin)].re +
                      double(t.output[std::size_t(bin)].im) * t.output[std::size_t(bin)].im;
        // The small addend keeps the logarithm finite: pure silence comes to -120 dB and is
        // clamped to 0. A band at -50 dB becomes 127.
        const double db = 10 * std::log10(energy / (reference * reference) + 1e-12);
        levels[band] = std::uint8_t(std::clamp((db - floorDb) / -floorDb * 255, 0.0, 255.0));
    }
    m_spectrogram->appendColumn(levels);
}

// Call once, after the last add(): the spectrogram is moved out, and a later column would have
// nowhere to go. The hop must not exceed half a window, or the tail's length would be negative.
std::shared_ptr<const Spectrogram> SpectrumAnalyzer::finish()
{
    // Enough silence after the end for the last column that starts inside the sound.
    const std::vector<float> tail(std::size_t(fftSize / 2 - m_hop), 0.0f);
    add(tail.data(), int(tail.size()));
    return std::move(m_spectrogram);
}

namespace {

class SpectrogramReader
{
public:
    SpectrogramReader(const QString &path, const std::atomic<bool> &cancel,
                      const std::function<void(int)> &progress)
        : m_path(path), m_cancel(cancel), m_progress(progress), m_analyzer(analysisRate)
    {
    }

    SpectrogramResult read()
    {
        SpectrogramResult result;
        if (QString problem = open(); !problem.isEmpty()) {
            result.message = problem;
            return result;
        }
        if (!decodeAll()) {
            result.cancelled = true;
            return result;
        }
        result.spectrogram = m_analyzer.finish();
        return result;
    }

private:
    QString open() { return m_audio.open(m_path); }

    bool decodeAll()
    {
        const auto analyze = [this](AVFrame *frame) {
            // A frame for which no resampler can be started is dropped, and the next one tries
            // again.
            if (m_resampler || startResampler(frame))
                convert(const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples);
        };
        if (!m_audio.decode(m_cancel, m_progress, analyze))
            return false;
        // Changing the rate leaves samples inside the resampler; a null input brings them out
        // before finish() adds its silence.
        if (m_resampler)
            convert(nullptr, 0);
        return true;
    }

    // Mixes the channels down to one and converts to analysisRate, the rate the analyzer was built
    // for, whatever the file's own.
    bool startResampler(const AVFrame *frame)
    {
        SwrContext *resampler = nullptr;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        auto *layout = const_cast<AVChannelLayout *>(&frame->ch_layout);
        if (swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_FLT, analysisRate, layout,
                                AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr) < 0)
            return false;
        m_resampler.reset(resampler);
        if (swr_init(resampler) < 0) {
            m_resampler.reset();
            return false;
        }
        return true;
    }

    void convert(const uint8_t **input, int frames)
    {
        // An upper bound that counts samples still held in the resampler, so the actual count
        // comes from swr_convert.
        const int room = swr_get_out_samples(m_resampler.get(), frames);
        if (room <= 0)
            return;
        m_buffer.resize(std::size_t(room));
        auto *output = reinterpret_cast<uint8_t *>(m_buffer.data());
        const int converted = swr_convert(m_resampler.get(), &output, room, input, frames);
        if (converted > 0)
            m_analyzer.add(m_buffer.data(), converted);
    }

    QString m_path;
    const std::atomic<bool> &m_cancel;
    const std::function<void(int)> &m_progress;
    AudioStream m_audio;
    std::unique_ptr<SwrContext, ResamplerCloser> m_resampler;
    SpectrumAnalyzer m_analyzer;
    std::vector<float> m_buffer;
};

} // namespace

SpectrogramResult computeSpectrogram(const QString &path, const std::atomic<bool> &cancel,
                                     const std::function<void(int percent)> &progress)
{
    return SpectrogramReader(path, cancel, progress).read();
}

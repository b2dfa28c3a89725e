/*
 * Feeds known sounds to the spectrum code and checks which bands light up and how strongly.
 * Samples made in memory go through SpectrumAnalyzer, add first and finish last, while a file goes
 * through computeSpectrogram. Both sine tests share one check on the middle column, far from the
 * start and end of the sound.
 */
#include "media/frequencymap.h"
#include "support/testmedia.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A cancel flag that stays false, so the reading runs to its end.
const std::atomic<bool> notCancelled{false};

// Levels are 255/100 per dB.
constexpr double levelsPerDb = 2.55;

// The loudest band of the middle column, and how far every band more than one
// away from it stays below it, in dB.
void expectOnlyBandOf(const Spectrogram &spectrogram, double hz)
{
    const int band = Spectrogram::bandOf(hz);
    ASSERT_GE(band, 0);
    const qint64 column = spectrogram.columnCount() / 2;
    int loudest = 0;
    for (int b = 0; b < Spectrogram::bandCount; ++b)
        if (spectrogram.level(column, b) > spectrogram.level(column, loudest))
            loudest = b;
    EXPECT_EQ(loudest, band) << "loudest band starts at " << Spectrogram::bandLowHz(loudest);
    for (int b = 0; b < Spectrogram::bandCount; ++b) {
        // The neighbours are exempt, since a tone near the edge of its band spills into the next
        // one.
        if (std::abs(b - band) <= 1)
            continue;
        // 40 dB is 102 levels on this scale.
        EXPECT_GE(spectrogram.level(column, band) - spectrogram.level(column, b), 40 * levelsPerDb)
            << "band from " << Spectrogram::bandLowHz(b) << " Hz";
    }
}

} // namespace

TEST(Spectrogram, sineOf1kHzLightsItsBandOnly)
{
    SpectrumAnalyzer analyzer(16000);
    // Two seconds: 32000 samples, or 200 columns of 160 samples each.
    std::vector<float> sine(16000 * 2);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = float(0.5 * std::sin(2 * std::numbers::pi * 1000 * double(i) / 16000));
    analyzer.add(sine.data(), int(sine.size()));
    const auto spectrogram = analyzer.finish();
    EXPECT_EQ(spectrogram->columnCount(), 200) << "one column every 10 ms";
    expectOnlyBandOf(*spectrogram, 1000);
    // A sine at half of full scale is 6 dB down.
    EXPECT_NEAR(spectrogram->level(100, Spectrogram::bandOf(1000)), (100 - 6) * levelsPerDb,
                3 * levelsPerDb);
}

TEST(Spectrogram, silenceIsDark)
{
    SpectrumAnalyzer analyzer(16000);
    const std::vector<float> silence(16000, 0.0f);
    analyzer.add(silence.data(), int(silence.size()));
    const auto spectrogram = analyzer.finish();
    for (int band = 0; band < Spectrogram::bandCount; ++band)
        EXPECT_EQ(spectrogram->level(50, band), 0);
}

TEST(Spectrogram, stereoFileIsReadWithItsSine)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir dir;
    // The mono sine is copied to both channels, so the stereo file must still show one tone.
    const QString path =
        TestMedia::make(QDir(dir.path()), u"kilohertz.flac"_qs,
                        {u"sine=frequency=1000:sample_rate=48000:duration=3"_qs},
                        {u"-af"_qs, u"pan=stereo|c0=c0|c1=c0"_qs, u"-c:a"_qs, u"flac"_qs});
    ASSERT_FALSE(path.isEmpty());
    // Starts outside the range of a percentage, so a callback that is never called fails the last
    // check.
    int percent = -1;
    const SpectrogramResult result =
        computeSpectrogram(path, notCancelled, [&](int p) { percent = p; });
    ASSERT_TRUE(result.spectrogram) << result.message.toStdString();
    EXPECT_NEAR(result.spectrogram->durationMs(), 3000, 20);
    expectOnlyBandOf(*result.spectrogram, 1000);
    EXPECT_EQ(percent, 100);
}

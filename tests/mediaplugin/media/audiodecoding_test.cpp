/*
 * Runs the audio decoder on small media files and checks the peaks and the message it hands back.
 * Each test makes its files in its own temporary folder, turns them into peaks, either directly
 * through decode() or in the background through a WaveformLoader, and compares stretches of those
 * peaks with the known loudness of the sound. A clean decode gives peaks and an empty message, an
 * unreadable file a message and no peaks, and a file cut short gives both.
 */
#include "media/audiodecoding.h"
#include "media/waveformloader.h"

#include "support/testmedia.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

AudioDecodeResult decode(const QString &path)
{
    // Never set, so the decode runs to its end; the flag lives on the stack, which is enough
    // because the result is returned by the same call.
    const std::atomic<bool> notCancelled = false;
    return decodeAudioPeaks(path, notCancelled);
}

// The loudest and quietest sample of [fromMs, toMs), as fractions of full scale.
std::pair<float, float> extremes(const AudioPeaks &peaks, qint64 fromMs, qint64 toMs)
{
    const Peak peak = peaks.span(fromMs, toMs);
    // Low comes first: callers that want only the upper crest take .second.
    return {peak.lowFraction(), peak.highFraction()};
}

class AudioDecoding : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test writes to a folder that
    // was not created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Returns the full path. The file is flushed and closed when the QFile goes out of scope, so
    // the bytes are on disk before a caller decodes them. EXPECT is used since ASSERT needs a
    // function that returns void.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each test has its own fixture object and so its own folder, deleted with it: names such as
    // whole.mkv can recur between tests.
    QTemporaryDir folder;
};

struct SineCase
{
    const char *name;
    QStringList codec;
    // Absolute, in fractions of full scale: 0.05 accepts a crest between 0.45 and 0.55.
    float tolerance; // lossy codecs overshoot a little
};

class SinePeaks : public AudioDecoding, public testing::WithParamInterface<SineCase>
{
};

TEST_P(SinePeaks, MatchTheAmplitudeAtEveryZoom)
{
    SKIP_WITHOUT_FFMPEG();
    const SineCase &row = GetParam();
    const QString path =
        TestMedia::sine(QDir(folder.path()), QString::fromLatin1(row.name), 3, 0.5, row.codec);
    ASSERT_FALSE(path.isEmpty());

    const AudioDecodeResult result = decode(path);

    // The peaks are dereferenced below, so a null pointer must end the test here.
    ASSERT_TRUE(result.peaks);
    EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_NEAR(result.peaks->durationMs(), 3000, 50);
    // A 440 Hz period is 2.3 ms: every stretch of 5 ms or more reaches both crests,
    // whichever level it is read from.
    for (const qint64 length : {5, 40, 300, 2000}) {
        // Stays 100 ms clear of both ends of the 3 s tone. Short lengths are sampled every 250 ms
        // (5 ms: 100, 350, up to 2850); 2000 ms fits once, from 100 to 2100.
        for (qint64 from = 100; from + length <= 2900; from += std::max<qint64>(length, 250)) {
            const auto [low, high] = extremes(*result.peaks, from, from + length);
            EXPECT_NEAR(high, 0.5f, row.tolerance) << from << "+" << length;
            EXPECT_NEAR(low, -0.5f, row.tolerance) << from << "+" << length;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, SinePeaks,
    testing::Values(SineCase{"sine.flac", {QStringLiteral("-c:a"), QStringLiteral("flac")}, 0.002f},
                    SineCase{"sine.m4a", {QStringLiteral("-c:a"), QStringLiteral("aac")}, 0.03f},
                    SineCase{
                        "sine.mkv", {QStringLiteral("-c:a"), QStringLiteral("libopus")}, 0.05f}),
    [](const testing::TestParamInfo<SineCase> &info) {
        // Test names may not contain a dot: sine.flac becomes sine_flac.
        return QString::fromLatin1(info.param.name).replace(u'.', u'_').toStdString();
    });

TEST_F(AudioDecoding, SilenceGivesFlatPeaksAndTheLoudPartItsOwn)
{
    SKIP_WITHOUT_FFMPEG();
    const QString path = TestMedia::silentThenLoud(QDir(folder.path()), "quietloud.flac", 2, 2);
    ASSERT_FALSE(path.isEmpty());

    const AudioDecodeResult result = decode(path);

    ASSERT_TRUE(result.peaks);
    // The last stretch is 1980 to 1990, so none touches the change to loud at 2000 ms.
    for (qint64 from = 0; from < 1990; from += 10) {
        const auto [low, high] = extremes(*result.peaks, from, from + 10);
        ASSERT_EQ(low, 0.0f) << from;
        ASSERT_EQ(high, 0.0f) << from;
    }
    // A span over both halves must still report the loud one.
    EXPECT_NEAR(extremes(*result.peaks, 0, 4000).second, 0.9f, 0.002f);
    EXPECT_NEAR(extremes(*result.peaks, 2100, 2200).second, 0.9f, 0.002f);
}

TEST_F(AudioDecoding, AFileThatCannotBeReadGivesOneLineAndNoPeaks)
{
    SKIP_WITHOUT_FFMPEG();
    QByteArray noise(200000, Qt::Uninitialized);
    // The fixed seed gives the same noise on every run; 200000 bytes are exactly 50000 values, so
    // no byte stays uninitialized.
    QRandomGenerator(17).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    const QString whole = TestMedia::sine(QDir(folder.path()), "whole.mkv", 2, 0.5);
    ASSERT_FALSE(whole.isEmpty());

    const QString cases[] = {
        writeFile("noise.mkv", noise),
        writeFile("headeronly.mkv", readAll(whole).left(300)),
        writeFile("empty.m4a", {}),
        writeFile("text.mp3", "1\n00:00:01,000 --> 00:00:02,000\nnot audio\n"),
        folder.filePath("missing.mkv"),
    };
    for (const QString &path : cases) {
        const AudioDecodeResult result = decode(path);
        EXPECT_FALSE(result.peaks) << path.toStdString();
        EXPECT_FALSE(result.message.isEmpty()) << path.toStdString();
        EXPECT_FALSE(result.message.contains(u'\n')) << result.message.toStdString();
    }
}

TEST_F(AudioDecoding, ATruncatedFileKeepsWhatWasReadAndSaysWhereItBroke)
{
    SKIP_WITHOUT_FFMPEG();
    const QString whole = TestMedia::sine(QDir(folder.path()), "whole.mkv", 6, 0.5);
    ASSERT_FALSE(whole.isEmpty());
    const QByteArray bytes = readAll(whole);
    // Half the bytes of a 6 s tone hold roughly 3 s, hence the bound of 4500 ms below, which
    // leaves room for unevenly spread data.
    const QString half = writeFile("half.mkv", bytes.left(bytes.size() / 2));

    const AudioDecodeResult result = decode(half);

    ASSERT_TRUE(result.peaks);
    EXPECT_LT(result.peaks->durationMs(), 4500);
    EXPECT_TRUE(result.message.contains(QStringLiteral("不完整"))) << result.message.toStdString();
}

TEST_F(AudioDecoding, TheLoaderReportsProgressAndHandsThePeaksBack)
{
    SKIP_WITHOUT_FFMPEG();
    const QString path = TestMedia::sine(QDir(folder.path()), "sine.flac", 3, 0.5);
    WaveformLoader loader;
    // Both spies must be connected before load(), or they could miss signals.
    QSignalSpy progress(&loader, &WaveformLoader::progressChanged);
    QSignalSpy loaded(&loader, &WaveformLoader::loaded);

    loader.load(path);

    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_FALSE(loader.isLoading());
    EXPECT_FALSE(progress.isEmpty());
    const auto peaks = loaded.first().at(0).value<std::shared_ptr<const AudioPeaks>>();
    ASSERT_TRUE(peaks);
    EXPECT_NEAR(peaks->durationMs(), 3000, 50);
}

TEST_F(AudioDecoding, ACancelledLoadSendsNothing)
{
    SKIP_WITHOUT_FFMPEG();
    const QString path = TestMedia::sine(QDir(folder.path()), "sine.flac", 3, 0.5);
    WaveformLoader loader;
    QSignalSpy loaded(&loader, &WaveformLoader::loaded);

    loader.load(path);
    loader.cancel();

    // The wait runs the event loop for 300 ms, so a result still queued when cancel() was called
    // would show up here.
    EXPECT_FALSE(loaded.wait(300));
    // The decoder itself, given a flag that is set from the start, must report the cancellation.
    const std::atomic<bool> cancelled = true;
    EXPECT_TRUE(decodeAudioPeaks(path, cancelled).cancelled);
}

} // namespace

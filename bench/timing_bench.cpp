/*
 * Measures the work behind timing subtitles against media: reading keyframes from a video's index,
 * detecting scene changes, computing a spectrogram, and post-processing 100,000 lines. The media
 * benchmarks get their input from ffmpeg before their loop starts, so making it is not timed, and
 * they run a single iteration. The post-processing ones build pseudo-random lines and keyframes
 * from a fixed seed, once as plain time spans and once as subtitle lines with times held as text.
 */
#include "benchdata.h"

#include "media/frequencymap.h"
#include "media/scenedetection.h"
#include "media/videokeyframes.h"
#include "model/timecode.h"
#include "timing/postprocessor.h"
#include "timing/postprocesspass.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <random>

#include <sys/resource.h>

namespace {

// Passed to the media calls as their cancel flag; being const and false, it lets them run to the
// end.
const std::atomic<bool> notCancelled = false;

// 24 minutes of 1080p H.264 at 23.976 frames a second (ultrafast, a small bitrate),
// a keyframe every 250 frames at most, as an episode is encoded.
QString episodeVideo()
{
    return mediaMadeByFfmpeg(
        QStringLiteral("episode_24min_1080p.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=1920x1080:rate=24000/1001:duration=1440"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
         QStringLiteral("ultrafast"), QStringLiteral("-b:v"), QStringLiteral("800k"),
         QStringLiteral("-threads"), QStringLiteral("4"), QStringLiteral("-f"),
         QStringLiteral("mp4")});
}

// Two minutes of 1080p shots joined by hard cuts every few seconds, without forced
// keyframes: what scene detection decodes.
QString cutsVideo()
{
    // The hue filter makes the cuts. floor(t/4) steps every 4 seconds and turns the hue by 2*PI/5,
    // while the brightness goes through -2, 0 and 2 and starts over every 12 seconds. At t=5, for
    // example, the hue is 2*PI/5 and the brightness 0; at t=8 they jump to 4*PI/5 and 2. The 120
    // seconds thus hold 30 shots with 29 changes between them. The comma inside mod() is escaped
    // because ffmpeg would otherwise take it as the separator between two filters.
    return mediaMadeByFfmpeg(
        QStringLiteral("cuts_2min_1080p.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=1920x1080:rate=24000/1001:duration=120"),
         QStringLiteral("-vf"),
         QStringLiteral("hue=H=2*PI*floor(t/4)/5:b=floor(mod(t\\,12)/4)*2-2"),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
         QStringLiteral("ultrafast"), QStringLiteral("-b:v"), QStringLiteral("2M"),
         QStringLiteral("-threads"), QStringLiteral("4"), QStringLiteral("-f"),
         QStringLiteral("mp4")});
}

void BM_KeyframesFromIndex24Min1080p(benchmark::State &state)
{
    const QString path = episodeVideo();
    for (auto _ : state) {
        VideoFrames frames = readIndexKeyframes(path, notCancelled);
        if (!frames.error.isEmpty())
            state.SkipWithError(qPrintable(frames.error));
        state.counters["keyframes"] = double(frames.keyframes.size());
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_KeyframesFromIndex24Min1080p)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reports how many times real time the detection runs ("realtime"); run it on two
// cores with `taskset -c 0,1`.
void BM_SceneDetection2Min1080p(benchmark::State &state)
{
    const QString path = cutsVideo();
    for (auto _ : state) {
        // A clock of its own, since the realtime counter needs the elapsed time inside the
        // iteration.
        QElapsedTimer clock;
        clock.start();
        VideoFrames frames = detectSceneChanges(path, notCancelled);
        if (!frames.error.isEmpty())
            state.SkipWithError(qPrintable(frames.error));
        // The video lasts 120,000 ms, so a detection of 6,000 ms reports 20. The lower bound of 1
        // ms prevents a division by zero.
        state.counters["realtime"] = 120000.0 / double(std::max<qint64>(clock.elapsed(), 1));
        state.counters["cuts"] = double(frames.keyframes.size());
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_SceneDetection2Min1080p)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 24 minutes of 48 kHz stereo AAC the waveform benchmark reads.
QString episodeAudio()
{
    return mediaMadeByFfmpeg(
        QStringLiteral("episode_24min_48k_stereo.m4a"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=48000:duration=1440"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("anoisesrc=color=pink:sample_rate=48000:duration=1440:a=0.2"),
         QStringLiteral("-filter_complex"), QStringLiteral("[0][1]amerge=inputs=2[a]"),
         QStringLiteral("-map"), QStringLiteral("[a]"), QStringLiteral("-c:a"),
         QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("128k"),
         QStringLiteral("-f"), QStringLiteral("mp4")});
}

long peakResidentKb()
{
    // On Linux ru_maxrss is in kilobytes and is a high-water mark for the whole process that does
    // not fall when memory is freed. A computation that stays below an earlier peak therefore
    // shows a growth of 0.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// "peakGrowthMB": how far the process's peak resident memory rose while computing
// (run this benchmark alone for a true figure).
void BM_Spectrogram24Min(benchmark::State &state)
{
    const QString path = episodeAudio();
    for (auto _ : state) {
        const long before = peakResidentKb();
        SpectrogramResult result = computeSpectrogram(path, notCancelled);
        if (!result.spectrogram)
            state.SkipWithError(qPrintable(result.message));
        state.counters["peakGrowthMB"] = double(peakResidentKb() - before) / 1024.0;
        state.counters["columns"] = double(result.spectrogram->columnCount());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Spectrogram24Min)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PostProcess100k(benchmark::State &state)
{
    std::mt19937 random(7);
    std::vector<TimeSpan> spans;
    std::vector<qint64> keyframes;
    qint64 at = 0;
    for (int line = 0; line < 100000; ++line) {
        // Gaps run from 200 to 1699 and lengths from 700 to 3699, so the spans are in order and
        // never overlap. With the previous end at 10000, draws of 350 and 500 give a start of
        // 10550, a length of 1200 and an end of 11750.
        at += 200 + qint64(random() % 1500);
        const qint64 length = 700 + qint64(random() % 3000);
        spans.push_back({at, at + length});
        at += length;
        // Every third line gets a keyframe 0 to 399 after its end. The next one follows at least
        // three gaps and three lengths later, 2700 in all, less at most 399, so the list comes out
        // ascending without a sort.
        if (line % 3 == 0)
            keyframes.push_back(at + qint64(random() % 400));
    }
    const FrameRate rate{24000, 1001};
    PostProcessSettings settings;
    settings.minDuration = true;
    settings.linkGapFrames = 2;
    for (auto _ : state) {
        PostProcessResult result = postProcess(spans, settings, keyframes, rate);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PostProcess100k)->Unit(benchmark::kMillisecond);

// The same over the lines of a document, times read from and written back as text:
// what 时间轴后处理 does for its preview and when applied.
void BM_PostProcessLines100k(benchmark::State &state)
{
    // The same seed and the same order of draws as in the benchmark above, so both work on the
    // same times before these are turned into text. A change to the draws in one loop has to be
    // made in the other to keep them comparable.
    std::mt19937 random(7);
    LineList lines;
    std::vector<qint64> keyframes;
    qint64 at = 0;
    for (int row = 0; row < 100000; ++row) {
        at += 200 + qint64(random() % 1500);
        const qint64 length = 700 + qint64(random() % 3000);
        SubtitleModel line;
        line.setFromTime(TimeCode::convertTimeToString(at));
        line.setToTime(TimeCode::convertTimeToString(at + length));
        lines.append(line);
        at += length;
        if (row % 3 == 0)
            keyframes.push_back(at + qint64(random() % 400));
    }
    // The row list is built once, outside the timing.
    const QList<int> rows = TimingPasses::allRows(lines);
    for (auto _ : state) {
        // Runs with default settings, unlike the benchmark above, so the difference between the
        // two results is not the cost of text conversion alone.
        PostProcessPass pass =
            postProcessLines(lines, rows, PostProcessSettings(), keyframes, FrameRate{24000, 1001});
        benchmark::DoNotOptimize(pass);
    }
}
BENCHMARK(BM_PostProcessLines100k)->Unit(benchmark::kMillisecond);

} // namespace

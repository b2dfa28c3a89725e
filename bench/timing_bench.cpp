#include "benchdata.h"

#include "media/scenedetection.h"
#include "media/videokeyframes.h"
#include "timing/postprocessor.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <random>

namespace {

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
    return mediaMadeByFfmpeg(
        QStringLiteral("cuts_2min_1080p.mp4"),
        {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=1920x1080:rate=24000/1001:duration=120"),
         QStringLiteral("-vf"), QStringLiteral("hue=H=2*PI*floor(t/4)/5:b=floor(mod(t,12)/4)*2-2"),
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
        QElapsedTimer clock;
        clock.start();
        VideoFrames frames = detectSceneChanges(path, notCancelled);
        if (!frames.error.isEmpty())
            state.SkipWithError(qPrintable(frames.error));
        state.counters["realtime"] = 120000.0 / double(std::max<qint64>(clock.elapsed(), 1));
        state.counters["cuts"] = double(frames.keyframes.size());
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_SceneDetection2Min1080p)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PostProcess100k(benchmark::State &state)
{
    std::mt19937 random(7);
    std::vector<TimeSpan> spans;
    std::vector<qint64> keyframes;
    qint64 at = 0;
    for (int line = 0; line < 100000; ++line) {
        at += 200 + qint64(random() % 1500);
        const qint64 length = 700 + qint64(random() % 3000);
        spans.push_back({at, at + length});
        at += length;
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

} // namespace

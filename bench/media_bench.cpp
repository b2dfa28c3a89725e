#include "benchdata.h"

#include "media/audiodecoding.h"

#include <benchmark/benchmark.h>

namespace {

// 24 minutes of 48 kHz stereo AAC, the sound of an episode, made by the ffmpeg
// program the first time it is needed and kept with the other generated inputs.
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

// Peaks of the whole track, as the waveform strip reads them when audio is opened.
void BM_WaveformPeaks24Min(benchmark::State &state)
{
    const QString path = episodeAudio();
    const std::atomic<bool> notCancelled = false;
    for (auto _ : state) {
        AudioDecodeResult result = decodeAudioPeaks(path, notCancelled);
        if (!result.peaks)
            state.SkipWithError(qPrintable(result.message));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_WaveformPeaks24Min)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

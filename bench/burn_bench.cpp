/*
 * Times a subtitle burn of a 20 s clip, from a request holding the clip's path, a script built in
 * memory and an output path in a temporary folder. The clip is made or found before the timed
 * loop, so ffmpeg's work on it is not counted. The burn reports its outcome and frame count, and
 * the frames become the rate shown beside the time.
 */
#include "benchdata.h"

#include "burn/burnerlibrary.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 20 s of ffmpeg's moving test picture at 1280×720, 25 frames a second, with a
// stereo AAC sound, made the first time it is needed.
QString clip720p()
{
    // Both lavfi sources last 20 s, so picture and sound end together at 500 frames. The closing
    // -f mp4 is needed because the output is first written under a name ending in .part.
    return mediaMadeByFfmpeg(QStringLiteral("burn_720p_20s.mp4"),
                             {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc2=size=1280x720:rate=25:duration=20"),
                              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("sine=frequency=440:sample_rate=48000:duration=20"),
                              QStringLiteral("-c:v"), QStringLiteral("libx264"),
                              QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                              QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-ac"),
                              QStringLiteral("2"), QStringLiteral("-f"), QStringLiteral("mp4")});
}

// Two lines of Chinese on screen almost all the time, outlined, as a fansub's
// dialogue is.
QByteArray busyScript()
{
    // Sizes are in the script's 1920×1080 space and scale to the 1280×720 picture by two thirds:
    // font size 72 is drawn as 48.
    QByteArray script = "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n"
                        "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, "
                        "SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, "
                        "StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
                        "Alignment, MarginL, MarginR, MarginV, Encoding\n"
                        "Style: Default,WenQuanYi Micro Hei,72,&H00FFFFFF,&H00FFFFFF,&H00000000,"
                        "&H80000000,0,0,0,0,100,100,0,0,1,3,2,2,40,40,50,1\n\n"
                        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                        "MarginV, Effect, Text\n";
    // Each entry leaves a gap of 0.1 s before the next. For second 7 it runs from 0:00:07.00 to
    // 0:00:07.90 and is numbered 8; the one argument for %3 fills both of its places.
    for (int second = 0; second < 20; ++second)
        script += QStringLiteral("Dialogue: 0,0:00:%1.00,0:00:%2.90,Default,,0,0,0,,"
                                 "第 %3 句：压制速度测试的字幕\\N第二行 second line %3\n")
                      .arg(second, 2, 10, QLatin1Char('0'))
                      .arg(second, 2, 10, QLatin1Char('0'))
                      .arg(second + 1)
                      .toUtf8();
    return script;
}

// Burning the clip with preset veryfast; "fps" counts pictures written per second.
// scripts/bench-burn runs it on two cores.
void BM_Burn720pVeryfast(benchmark::State &state)
{
    const QString clip = clip720p();
    QTemporaryDir folder;
    BurnRequest request;
    request.videoPath = clip;
    request.assScript = busyScript();
    request.outputPath = QDir(folder.path()).filePath(QStringLiteral("burned.mp4"));
    request.preset = QStringLiteral("veryfast");
    BurnObserver observer;
    qint64 frames = 0;
    for (auto _ : state) {
        const BurnOutcome outcome = BurnerLibrary::burn(request, observer);
        // SkipWithError marks the run as failed but does not leave the loop body.
        if (outcome.status != BurnOutcome::Done)
            state.SkipWithError(qPrintable(outcome.error));
        frames += outcome.frames;
    }
    // A rate counter is divided by the measured time: 500 frames in 4 s show as 125.
    state.counters[QStringLiteral("fps").toStdString()] =
        benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
// Wall time is what a burn costs the user; the default CPU time would cover the main thread alone.
BENCHMARK(BM_Burn720pVeryfast)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

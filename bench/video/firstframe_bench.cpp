// Time from 视频 → 打开视频 to the video's first picture on the screen.
#include "benchlines.h"
#include "document/subtitledocument.h"
#include "media/mediapanel.h"
#include "shownframes.h"
#include "testvideo.h"
#include "videowindow.h"

#include <benchmark/benchmark.h>

namespace {

// Each iteration opens the video in a fresh window with 100 lines, the way the
// menu's file dialog hands it to the panel, and stops the clock when the window's
// buffer swap returns with the first frame mpv drew that holds a picture.
// Everything a first opening costs is inside: the OpenGL view and mpv's render
// context, opening and decoding the file, drawing and composing the window, with
// the waveform being read beside it.
void BM_FirstFrameAfterOpeningVideo(benchmark::State &state)
{
    const QString video = testVideo();
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const auto window = shownDocumentWindow(
            [](Document &window) { window.subtitles()->setArray(evenlySpacedLines(100)); });
        MediaPanel *panel = mediaPanelOf(*window);
        ShownFrames shown;
        shown.restart();
        panel->openVideo(video);
        shown.watch(panel->video());
        const bool pictureShown = shown.waitFor(
            [&] { return !shown.frames().empty() && shown.frames().back().isPicture; }, 60000);
        if (!pictureShown) {
            state.SkipWithError("no picture was shown within a minute");
            break;
        }
        const double seconds = shown.frames().back().shownNs / 1e9;
        state.SetIterationTime(seconds);
        milliseconds.push_back(seconds * 1000);
    }
    if (!milliseconds.empty())
        state.counters["median_ms"] = median(milliseconds);
}
BENCHMARK(BM_FirstFrameAfterOpeningVideo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

} // namespace

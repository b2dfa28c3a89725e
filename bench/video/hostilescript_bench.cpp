// The longest the window's thread is held up while a video is opened and sought
// under a script built to be slow to draw: override tags nested thousands deep,
// or one line of a megabyte.
#include "benchlines.h"
#include "document/subtitledocument.h"
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "model/timecode.h"
#include "shownframes.h"
#include "stallwatch.h"
#include "testvideo.h"
#include "videowindow.h"

#include <QtCore/qtestsupport_core.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int seeks = 4;

QString nestedTags()
{
    constexpr int depth = 5000;
    return u'{' + QStringLiteral("\\t(").repeated(depth) + QStringLiteral("\\fs40") +
           QString(depth, u')') + QStringLiteral("}嵌套");
}

QString megabyteLine()
{
    return QStringLiteral("很长的一行 a very long line ").repeated((1 << 20) / 30);
}

// The hostile line over the whole video, among ordinary lines to seek to.
LineList linesAround(const QString &hostile)
{
    LineList lines = evenlySpacedLines(seeks);
    SubtitleModel line = lines.first();
    line.setFromTime(TimeCode::convertTimeToString(0));
    line.setToTime(TimeCode::convertTimeToString(10000));
    line.setSubtitleString(hostile);
    lines.prepend(line);
    return lines;
}

// Each iteration opens the video in a fresh window, waits for its first picture,
// then selects each ordinary line in turn (a seek to its start) and waits for the
// player to settle there. The clock is the longest stall of the window's event
// loop through all of it.
void measureStalls(benchmark::State &state, const QString &hostile)
{
    const QString video = testVideo();
    std::vector<double> stalled;
    for (auto _ : state) {
        const auto window = shownDocumentWindow(
            [&](Document &window) { window.subtitles()->setArray(linesAround(hostile)); });
        MediaPanel *panel = mediaPanelOf(*window);
        StallWatch stalls;
        ShownFrames shown;
        stalls.restart();
        shown.restart();
        panel->openVideo(video);
        shown.watch(panel->video());
        if (!shown.waitFor(
                [&] { return !shown.frames().empty() && shown.frames().back().isPicture; },
                120000)) {
            state.SkipWithError("no picture was shown within two minutes");
            break;
        }
        for (int row = 1; row <= seeks; ++row) {
            window->selectRow(row);
            if (!QTest::qWaitFor([&] { return !panel->player()->isSeeking(); }, 120000)) {
                state.SkipWithError("a seek did not end within two minutes");
                return;
            }
            shown.waitForQuiet(200);
        }
        stalled.push_back(stalls.longestMs());
        state.SetIterationTime(stalled.back() / 1000);
    }
    if (!stalled.empty()) {
        state.counters["longest_stall_ms"] = *std::max_element(stalled.begin(), stalled.end());
        state.counters["median_ms"] = median(stalled);
    }
}

void BM_LongestStallUnderNestedTags(benchmark::State &state)
{
    measureStalls(state, nestedTags());
}
BENCHMARK(BM_LongestStallUnderNestedTags)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_LongestStallUnderAMegabyteLine(benchmark::State &state)
{
    measureStalls(state, megabyteLine());
}
BENCHMARK(BM_LongestStallUnderAMegabyteLine)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace

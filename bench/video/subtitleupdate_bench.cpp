// Time from an edit of the line under the paused playhead to the new picture on
// the screen, for an ordinary document and a 100,000-line one.
#include "benchdata.h"
#include "benchlines.h"
#include "document/subtitledocument.h"
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/playersubtitlefeed.h"
#include "shownframes.h"
#include "stallwatch.h"
#include "testvideo.h"
#include "videowindow.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int editedRow = 1; // its start is within the ten seconds of the video
// A redraw settles well within this: the picture shown after it is the edit's.
constexpr int settledMs = 500;

struct Phases
{
    std::vector<double> written;  // the feed has written the document
    std::vector<double> handedOn; // the panel has handed it to mpv
    std::vector<double> shown;    // the changed picture is on the screen
    std::vector<double> stalled;  // the longest the window's event loop was held up
};

// Opens the video in |window|, pauses on the edited line and waits until the
// picture with its subtitle has settled.
bool pauseOnEditedLine(Document &window, ShownFrames &shown)
{
    MediaPanel *panel = mediaPanelOf(window);
    panel->openVideo(testVideo());
    shown.watch(panel->video());
    shown.restart();
    if (!shown.waitFor([&] { return !shown.frames().empty() && shown.frames().back().isPicture; },
                       60000))
        return false;
    window.selectRow(editedRow);
    if (!QTest::qWaitFor([&] { return !panel->player()->isSeeking(); }, 30000))
        return false;
    shown.waitForQuiet(2000);
    return true;
}

// The time the settled picture after an edit was first shown; nullopt when the
// picture did not change.
std::optional<qint64> changeShownNs(ShownFrames &shown, size_t before)
{
    if (!shown.waitFor(
            [&] { return !shown.frames().empty() && shown.frames().back().checksum != before; },
            30000))
        return std::nullopt;
    shown.waitForQuiet(settledMs);
    const size_t settled = shown.frames().back().checksum;
    if (settled == before)
        return std::nullopt;
    const auto first =
        std::find_if(shown.frames().begin(), shown.frames().end(),
                     [&](const ShownFrames::Frame &f) { return f.checksum == settled; });
    return first->shownNs;
}

void reportPhases(benchmark::State &state, const Phases &phases, int feedPauseMs)
{
    if (phases.shown.empty())
        return;
    state.counters["median_ms"] = median(phases.shown);
    state.counters["written_ms"] = median(phases.written);
    state.counters["handed_on_ms"] = median(phases.handedOn);
    state.counters["longest_stall_ms"] = median(phases.stalled);
    state.counters["feed_pause_ms"] = feedPauseMs;
}

// Each iteration changes the line's text through the document, as the window's
// text editor does (one undo step), and stops the clock when the window's buffer
// swap returns with the picture the view settles on, checked to differ from the
// one before the edit. Along the way: when the feed wrote its copy, when the
// panel's hand-over to mpv returned, and the longest the event loop was held up.
void measureSubtitleUpdate(benchmark::State &state, const std::function<void(Document &)> &fill)
{
    const auto window = shownDocumentWindow(fill);
    if (window->subtitles()->lineCount() <= editedRow) {
        state.SkipWithError("the document has no line to edit (scripts/bench makes the inputs)");
        return;
    }
    ShownFrames shown;
    if (!pauseOnEditedLine(*window, shown)) {
        state.SkipWithError("the video did not open and pause on the line");
        return;
    }
    MediaPanel *panel = mediaPanelOf(*window);
    PlayerSubtitleFeed *feed = panel->subtitleFeed();
    qint64 writtenNs = 0;
    qint64 handedOnNs = 0;
    // The panel's hand-over to mpv, wired again between two stamps.
    QObject::disconnect(feed, &PlayerSubtitleFeed::written, panel->player(),
                        &MpvPlayer::showSubtitles);
    QObject::connect(feed, &PlayerSubtitleFeed::written, &shown,
                     [&] { writtenNs = shown.elapsedNs(); });
    QObject::connect(feed, &PlayerSubtitleFeed::written, panel->player(),
                     &MpvPlayer::showSubtitles);
    QObject::connect(feed, &PlayerSubtitleFeed::written, &shown,
                     [&] { handedOnNs = shown.elapsedNs(); });
    Phases phases;
    StallWatch stalls;
    int feedPauseMs = 0;
    int edits = 0;
    for (auto _ : state) {
        const size_t before = shown.frames().back().checksum;
        feedPauseMs = feed->pendingDelayMs();
        shown.restart();
        writtenNs = handedOnNs = -1;
        stalls.restart();
        window->subtitles()->setLineValueAsOwnStep(
            editedRow, SubtitleModel::Property::SubtitleString,
            QStringLiteral("第%1次修改 edit %1").arg(++edits));
        const std::optional<qint64> changedNs = changeShownNs(shown, before);
        if (!changedNs) {
            state.SkipWithError("the edit did not change the picture");
            break;
        }
        state.SetIterationTime(*changedNs / 1e9);
        phases.shown.push_back(*changedNs / 1e6);
        phases.written.push_back(writtenNs / 1e6);
        phases.handedOn.push_back(handedOnNs / 1e6);
        phases.stalled.push_back(stalls.longestMs());
    }
    reportPhases(state, phases, feedPauseMs);
}

void BM_SubtitleUpdateAfterEdit100Lines(benchmark::State &state)
{
    measureSubtitleUpdate(
        state, [](Document &window) { window.subtitles()->setArray(evenlySpacedLines(100)); });
}
BENCHMARK(BM_SubtitleUpdateAfterEdit100Lines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

void BM_SubtitleUpdateAfterEdit100000Lines(benchmark::State &state)
{
    const QString file = benchDataPath(QStringLiteral("subs_100000.ass"));
    measureSubtitleUpdate(state, [&](Document &window) { window.openFile(file); });
}
BENCHMARK(BM_SubtitleUpdateAfterEdit100000Lines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

} // namespace

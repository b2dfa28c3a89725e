// The resident memory of the process after each of ten windows that opened a
// video, played a second of it and closed: it should come back to what it was
// after the first, not grow with every video (the decoders' freed pictures kept
// by the C library would make it grow).
#include "benchlines.h"
#include "document/subtitledocument.h"
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "shownframes.h"
#include "testvideo.h"
#include "videowindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QtCore/qtestsupport_core.h>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

enum class Played { Picture, SoundAlone };

// One window that opens the test video (its picture and sound, or its sound
// alone), plays a second of it and closes.
bool playOneSecond(const QString &video, Played played)
{
    const auto window = shownDocumentWindow(
        [](Document &window) { window.subtitles()->setArray(evenlySpacedLines(100)); });
    MediaPanel *panel = mediaPanelOf(*window);
    if (played == Played::SoundAlone) {
        panel->openAudio(video);
        if (!QTest::qWaitFor([&] { return panel->player()->hasFile(); }, 60000))
            return false;
        panel->player()->setPaused(false);
        return QTest::qWaitFor([&] { return panel->player()->position() >= 1000; }, 60000);
    }
    ShownFrames shown;
    shown.restart();
    panel->openVideo(video);
    shown.watch(panel->video());
    if (!shown.waitFor([&] { return !shown.frames().empty() && shown.frames().back().isPicture; },
                       60000))
        return false;
    panel->player()->setPaused(false);
    return shown.waitFor([&] { return panel->player()->position() >= 1000; }, 60000);
}

void residentAfterTenWindows(benchmark::State &state, Played played)
{
    const QString video = testVideo();
    std::vector<double> resident;
    for (auto _ : state) {
        for (int window = 1; window <= 10; ++window) {
            if (!playOneSecond(video, played)) {
                state.SkipWithError("the video did not play within a minute");
                return;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            resident.push_back(residentMegabytes());
            std::fprintf(stderr, "after window %d: %.0f MB resident\n", window, resident.back());
        }
    }
    state.counters["first_MB"] = resident.front();
    state.counters["tenth_MB"] = resident.back();
    state.counters["growth_percent"] = 100 * (resident.back() / resident.front() - 1);
}

void BM_ResidentMemoryAfterVideoWindowsClose(benchmark::State &state)
{
    residentAfterTenWindows(state, Played::Picture);
}
BENCHMARK(BM_ResidentMemoryAfterVideoWindowsClose)->Unit(benchmark::kSecond)->Iterations(1);

// The same without a picture: the player and the sound alone.
void BM_ResidentMemoryAfterSoundWindowsClose(benchmark::State &state)
{
    residentAfterTenWindows(state, Played::SoundAlone);
}
BENCHMARK(BM_ResidentMemoryAfterSoundWindowsClose)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

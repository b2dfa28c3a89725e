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

bool playOneSecond(const QString &video)
{
    const auto window = shownDocumentWindow(
        [](Document &window) { window.subtitles()->setArray(evenlySpacedLines(100)); });
    MediaPanel *panel = mediaPanelOf(*window);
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

void BM_ResidentMemoryAfterVideoWindowsClose(benchmark::State &state)
{
    const QString video = testVideo();
    std::vector<double> resident;
    for (auto _ : state) {
        for (int cycle = 0; cycle < 10; ++cycle) {
            if (!playOneSecond(video)) {
                state.SkipWithError("the video did not play within a minute");
                return;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            resident.push_back(residentMegabytes());
            std::fprintf(stderr, "after window %d: %.0f MB resident\n", cycle + 1, resident.back());
        }
    }
    state.counters["first_MB"] = resident.front();
    state.counters["tenth_MB"] = resident.back();
    state.counters["growth_percent"] = 100 * (resident.back() / resident.front() - 1);
}
BENCHMARK(BM_ResidentMemoryAfterVideoWindowsClose)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

// What opening a file in the editor costs before the window: reading, detecting the
// character set, decoding and parsing (the generated files of scripts/bench).
#include "benchdata.h"

#include "formats/openedsubtitle.h"

#include <benchmark/benchmark.h>

static void BM_OpenSubtitleFile(benchmark::State &state, const char *fileName)
{
    const QString path = benchDataPath(QString::fromLatin1(fileName));
    benchDataBytes(QString::fromLatin1(fileName)); // fails the run when it is missing
    for (auto _ : state) {
        auto opened = std::make_unique<OpenedSubtitle>(readSubtitleFile(path));
        state.PauseTiming();
        if (!opened->error.isEmpty() || opened->data.array.isEmpty())
            state.SkipWithError("not opened");
        opened.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_OpenSubtitleFile, Srt100k, "subs_100000.srt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSubtitleFile, SrtGbk100k, "subs_100000.gbk.srt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSubtitleFile, AssGbk100k, "subs_100000.gbk.ass")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenSubtitleFile, Srt1M, "subs_1000000.srt")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_OpenSubtitleFile, Ass1M, "subs_1000000.ass")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

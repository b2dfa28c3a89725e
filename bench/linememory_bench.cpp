// What a file's lines cost once read as the editor reads them: heap bytes per line
// of the generated 1,000,000-line file, and of a file of one cue repeated.
#include "benchdata.h"
#include "formats/openedsubtitle.h"

#include "formats/subtitlefile.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

double heapBytes()
{
    return double(mallinfo2().uordblks) + double(mallinfo2().hblkhd);
}

QByteArray identicalCues(int count)
{
    const QByteArray cue = QByteArrayLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nsame\r\n\r\n");
    return cue.repeated(count);
}

void measure(benchmark::State &state, const QByteArray &bytes, SubtitleFormat format)
{
    for (auto _ : state) {
        const double before = heapBytes();
        SubtitleData data = readSubtitleBytes(bytes, format).data;
        data.array.squeeze();
        const double after = heapBytes();
        state.counters["lines"] = double(data.array.size());
        state.counters["bytes_per_line"] = (after - before) / double(data.array.size());
        state.counters["line_size"] = double(sizeof(SubtitleModel));
    }
}

void BM_LineBytesGenerated1M(benchmark::State &state)
{
    measure(state, benchDataBytes(QStringLiteral("subs_1000000.srt")), SubtitleFormat::Srt);
}
BENCHMARK(BM_LineBytesGenerated1M)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LineBytesIdenticalCues1M(benchmark::State &state)
{
    measure(state, identicalCues(1000000), SubtitleFormat::Srt);
}
BENCHMARK(BM_LineBytesIdenticalCues1M)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Converting the generated 100,000-line SRT and ASS files to WebVTT, BCC, LRC and
// TTML: the lines, read beforehand, written and encoded as UTF-8 (as `cueline
// convert` and 另存为 do after reading). Target on the 2-core reference machine:
// under 150 ms each.

#include "benchdata.h"
#include "formats/openedsubtitle.h"

#include "formats/bccformat.h"
#include "formats/subtitlefile.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

const SubtitleData &linesOf(const char *file, SubtitleFormat format)
{
    static std::map<std::string, SubtitleData> cache;
    auto found = cache.find(file);
    if (found == cache.end()) {
        found =
            cache
                .emplace(file,
                         readSubtitleBytes(benchDataBytes(QString::fromLatin1(file)), format).data)
                .first;
    }
    return found->second;
}

void convertTo(benchmark::State &state, const char *file, SubtitleFormat from, SubtitleFormat to)
{
    const SubtitleData &data = linesOf(file, from);
    if (data.array.size() != 100000)
        state.SkipWithError("not 100,000 lines");
    qsizetype bytes = 0;
    for (auto _ : state) {
        // BCC's size limit refuses a file this large: its bytes are made all the same.
        const QByteArray written = to == SubtitleFormat::Bcc
                                       ? BccFormat::document(data)
                                       : SubtitleFile::write(data, to, OutputEncoding::Utf8).bytes;
        bytes = written.size();
        benchmark::DoNotOptimize(written.constData());
    }
    state.counters["bytes"] = double(bytes);
}

} // namespace

BENCHMARK_CAPTURE(convertTo, SrtToWebVtt, "subs_100000.srt", SubtitleFormat::Srt,
                  SubtitleFormat::WebVtt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTo, SrtToBcc, "subs_100000.srt", SubtitleFormat::Srt, SubtitleFormat::Bcc)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTo, SrtToLrc, "subs_100000.srt", SubtitleFormat::Srt, SubtitleFormat::Lrc)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTo, SrtToTtml, "subs_100000.srt", SubtitleFormat::Srt,
                  SubtitleFormat::Ttml)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTo, AssToWebVtt, "subs_100000.ass", SubtitleFormat::Ass,
                  SubtitleFormat::WebVtt)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTo, AssToBcc, "subs_100000.ass", SubtitleFormat::Ass, SubtitleFormat::Bcc)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTo, AssToLrc, "subs_100000.ass", SubtitleFormat::Ass, SubtitleFormat::Lrc)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTo, AssToTtml, "subs_100000.ass", SubtitleFormat::Ass,
                  SubtitleFormat::Ttml)
    ->Unit(benchmark::kMillisecond);

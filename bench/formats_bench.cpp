// Reading, writing and encoding the generated 100,000-entry files (scripts/bench
// makes them). Targets on the 2-core reference machine: detect, decode and parse
// under 60 ms, write under 40 ms, encode to GBK under 40 ms, for SRT and ASS alike.

#include "benchdata.h"

#include "formats/assformat.h"
#include "formats/openedsubtitle.h"
#include "formats/srtformat.h"
#include "formats/subtitlefile.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

struct Input
{
    const char *file;
    SubtitleFormat format;
};

constexpr Input srt100k{"subs_100000.srt", SubtitleFormat::Srt};
constexpr Input ass100k{"subs_100000.ass", SubtitleFormat::Ass};
constexpr Input srtGbk100k{"subs_100000.gbk.srt", SubtitleFormat::Srt};
constexpr Input assGbk100k{"subs_100000.gbk.ass", SubtitleFormat::Ass};

// Reads each file once and keeps it for the whole run. An empty entry means not read yet, and the
// reference stays valid because inserting into a std::map does not move its other elements.
const QByteArray &bytesOf(const Input &input)
{
    static std::map<std::string, QByteArray> cache;
    QByteArray &bytes = cache[input.file];
    if (bytes.isEmpty())
        bytes = benchDataBytes(QString::fromLatin1(input.file));
    return bytes;
}

// Parsed lines are kept by file name alone, so a name must always come with the same format.
const SubtitleData &dataOf(const Input &input)
{
    static std::map<std::string, SubtitleData> cache;
    auto found = cache.find(input.file);
    if (found == cache.end()) {
        found =
            cache.emplace(input.file, readSubtitleBytes(bytesOf(input), input.format).data).first;
    }
    return found->second;
}

// Every format other than SRT is written as ASS. SRT needs just the lines, while ASS takes the
// whole data.
QString writtenText(const SubtitleData &data, SubtitleFormat format)
{
    return format == SubtitleFormat::Srt ? SrtFormat::write(data.array) : AssFormat::write(data);
}

// The text is written anew on each call, so the benchmarks call this before their timed loops.
QString textOf(const Input &input)
{
    return writtenText(dataOf(input), input.format);
}

// Detect, decode and parse; freeing the lines is not counted.
void readFile(benchmark::State &state, const Input &input)
{
    const QByteArray &bytes = bytesOf(input);
    for (auto _ : state) {
        // Held by pointer so the lines can be freed while the clock is paused; a plain local would
        // be destroyed at the end of the body, after timing has resumed.
        auto data = std::make_unique<SubtitleData>(readSubtitleBytes(bytes, input.format).data);
        benchmark::DoNotOptimize(data->array.size());
        state.PauseTiming();
        if (data->array.size() != 100000)
            state.SkipWithError("not 100,000 lines");
        data.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The input's format plays no part here, as decoding is given the bytes alone.
void detectAndDecode(benchmark::State &state, const Input &input)
{
    const QByteArray &bytes = bytesOf(input);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeSubtitleBytes(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void writeText(benchmark::State &state, const Input &input)
{
    // Parsed ahead of the loop, so reading does not count towards writing.
    const SubtitleData &data = dataOf(input);
    for (auto _ : state) {
        const QString text = writtenText(data, input.format);
        benchmark::DoNotOptimize(text.constData());
    }
}

void encode(benchmark::State &state, const Input &input, OutputEncoding encoding)
{
    const QString text = textOf(input);
    for (auto _ : state) {
        const EncodedText encoded = encodeText(text, encoding);
        if (!encoded.ok)
            state.SkipWithError(qPrintable(encoded.error));
        benchmark::DoNotOptimize(encoded.bytes.constData());
    }
    // Counts the UTF-16 text going in, two bytes per unit, and not the encoded result: 5,000,000
    // units count as 10,000,000 bytes. The rates of different target encodings therefore compare
    // over the same input.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}

// Read, write and encode a batch of lines at a time, as `cueline convert` does, into memory.
void convertStreamed(benchmark::State &state, const Input &input, OutputEncoding encoding)
{
    const QString text = textOf(input);
    QByteArray sink;
    // Reserved once, and resize(0) below keeps the capacity, so output of up to 40 MiB causes no
    // reallocation inside the loop.
    sink.reserve(40 * 1024 * 1024);
    for (auto _ : state) {
        sink.resize(0);
        // A new buffer each time starts writing at position 0 of the emptied sink.
        QBuffer buffer(&sink);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        // Source and target format are the same, and the text is already decoded, so the time
        // covers parsing, writing and encoding but no detection.
        if (!SubtitleFile::convertTo(buffer, text, input.format, {}, input.format, encoding,
                                     &error))
            state.SkipWithError(qPrintable(error));
    }
}

// The first extra argument names the case and the rest go to the function, so the first use below
// is reported as readFile/Srt100k. Each case runs for at least one second.
#define FORMATS_BENCH(name, ...)                                                                   \
    BENCHMARK_CAPTURE(name, __VA_ARGS__)->Unit(benchmark::kMillisecond)->MinTime(1.0)

FORMATS_BENCH(readFile, Srt100k, srt100k);
FORMATS_BENCH(readFile, Ass100k, ass100k);
FORMATS_BENCH(readFile, SrtGbk100k, srtGbk100k);
FORMATS_BENCH(readFile, AssGbk100k, assGbk100k);
FORMATS_BENCH(detectAndDecode, Srt100k, srt100k);
FORMATS_BENCH(detectAndDecode, SrtGbk100k, srtGbk100k);
FORMATS_BENCH(writeText, Srt100k, srt100k);
FORMATS_BENCH(writeText, Ass100k, ass100k);
// For encode, the case name tells the target encoding; the text comes from the plain inputs, not
// from the .gbk files that readFile uses.
FORMATS_BENCH(encode, SrtGbk100k, srt100k, OutputEncoding::Gbk);
FORMATS_BENCH(encode, AssGbk100k, ass100k, OutputEncoding::Gbk);
FORMATS_BENCH(encode, SrtGb18030_100k, srt100k, OutputEncoding::Gb18030);
FORMATS_BENCH(encode, SrtUtf8_100k, srt100k, OutputEncoding::Utf8);
FORMATS_BENCH(encode, SrtUtf16_100k, srt100k, OutputEncoding::Utf16);
FORMATS_BENCH(convertStreamed, SrtUtf8_100k, srt100k, OutputEncoding::Utf8);
FORMATS_BENCH(convertStreamed, AssUtf8_100k, ass100k, OutputEncoding::Utf8);
FORMATS_BENCH(convertStreamed, AssGbk100k, ass100k, OutputEncoding::Gbk);

} // namespace

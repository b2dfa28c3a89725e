// The batch tool over many files: 1,000 SRT files of 1,000 entries each, in UTF-8
// (argument 0) or GBK (argument 1), converted to ASS and exported to UTF-8.
#include "batch/keyvaluetools.h"
#include "batch/subtitleexport.h"
#include "batch/utf8export.h"
#include "formats/outputencoding.h"
#include "model/timecode.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int fileCount = 1000;
constexpr int entryCount = 1000;

// Entry i starts at i * 3000 ms and ends 2500 ms later, so entries never overlap: i = 1 runs from
// 3000 to 5500.
QString srtText()
{
    QString text;
    for (int i = 0; i < entryCount; ++i) {
        const qint64 start = qint64(i) * 3000;
        text += QString::number(i + 1) + u"\r\n"_qs + TimeCode::convertTimeToString(start) +
                u" --> "_qs + TimeCode::convertTimeToString(start + 2500) + u"\r\n"_qs +
                u"第%1句：这是一条用于测试批量转换的字幕文本"_qs.arg(i + 1);
        // Entries 0, 3, 6 up to 999 get a second line with italic tags, 334 of the 1,000, so the
        // converters also meet line breaks inside an entry and markup.
        if (i % 3 == 0)
            text += u"\r\nSecond line of entry %1, with {\\i1}tags{\\i0}"_qs.arg(i + 1);
        // The first line break ends the text, the second leaves the blank line that separates SRT
        // entries.
        text += u"\r\n\r\n"_qs;
    }
    return text;
}

// The generated input files of one encoding, made once per run.
struct BatchCorpus
{
    // Deletes the folder and all its files when destroyed, so the paths in entries hold only as
    // long as this object lives.
    QTemporaryDir folder;
    QList<KeyValueTools> entries;
    QString output;

    explicit BatchCorpus(OutputEncoding encoding)
    {
        // The text is encoded once and the same bytes go into every file; the files differ only in
        // name.
        const QByteArray bytes = encodeText(srtText(), encoding).bytes;
        output = folder.path() + u"/out"_qs;
        QDir().mkpath(folder.path() + u"/in"_qs);
        for (int i = 0; i < fileCount; ++i) {
            // The number is padded to four digits: i = 7 gives ep0007.srt.
            const QString path = folder.path() + u"/in/ep%1.srt"_qs.arg(i, 4, 10, QLatin1Char('0'));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            entries.append(KeyValueTools::fromPath(path, output));
        }
    }

    static const BatchCorpus &of(int encodingArgument)
    {
        // Static, so both benchmarks share one corpus per encoding and the temporary folders last
        // until the program exits.
        static std::map<int, std::unique_ptr<BatchCorpus>> corpora;
        auto &corpus = corpora[encodingArgument];
        // A new key starts as a null pointer, which is filled here on the first request. Any
        // argument other than 1 gives UTF-8.
        if (!corpus)
            corpus = std::make_unique<BatchCorpus>(encodingArgument == 1 ? OutputEncoding::Gbk
                                                                         : OutputEncoding::Utf8);
        return *corpus;
    }
};

// A run that converted fewer files would look faster than it is, so anything but 1,000 finished
// files without problems marks the benchmark as failed.
void checkAllWritten(benchmark::State &state, const BatchSummary &summary)
{
    if (summary.done != fileCount || summary.hasProblems())
        state.SkipWithError(summary.text().toLocal8Bit().constData());
}

} // namespace

static void BM_BatchSrtToAss(benchmark::State &state)
{
    // Fetched before the loop, so generating the files is not timed.
    const BatchCorpus &corpus = BatchCorpus::of(int(state.range(0)));
    const QString header = SubtitleExport::defaultAssHeader();
    for (auto _ : state) {
        checkAllWritten(state, SubtitleExport::startExportSubtitle(
                                   corpus.entries, SubtitleFormat::Ass, header, corpus.output));
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
}
// Wall-clock time is measured because the CPU time of the calling thread would leave out work done
// on other threads.
BENCHMARK(BM_BatchSrtToAss)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_BatchExportUtf8(benchmark::State &state)
{
    const BatchCorpus &corpus = BatchCorpus::of(int(state.range(0)));
    for (auto _ : state)
        checkAllWritten(state, Utf8Export::exportUTF8(corpus.entries, corpus.output));
    state.SetItemsProcessed(state.iterations() * fileCount);
}
BENCHMARK(BM_BatchExportUtf8)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

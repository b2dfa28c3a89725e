// Replace-all of a regular expression over a 100,000-line file, and its undo.
#include "benchdata.h"

#include "document/subtitledocument.h"
#include "findreplace/replacesteps.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"
#include "table/subtitletablemodel.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

// A copy of |lines| of the document's own, as a document read from a file has:
// sharing them with the benchmark would make the first edit copy the list.
LineList ownCopy(const LineList &lines)
{
    LineList copy = lines;
    copy.detach();
    return copy;
}

LineList parsedLines(const QString &fileName)
{
    return readSubtitleBytes(benchDataBytes(fileName), subtitleFormatOfName(fileName)).data.array;
}

// A Han character before a closing full stop, exclamation or question mark gets
// a space between them: most lines of the file hold one.
FindReplace::TextPattern spacedPunctuation()
{
    FindReplace::FindOptions options;
    options.findText = QStringLiteral("(\\p{Han})([。！？])");
    options.replaceText = QStringLiteral("$1 $2");
    options.regularExpression = true;
    return FindReplace::TextPattern(options);
}

// The new texts alone, without the document.
void BM_ReplaceAllRegexComputed100k(benchmark::State &state)
{
    const LineList lines = parsedLines(QStringLiteral("subs_100000.srt"));
    const FindReplace::TextPattern pattern = spacedPunctuation();
    const std::vector<int> scope = FindReplace::allRows(int(lines.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindReplace::replaceAll(lines, scope, pattern));
}
BENCHMARK(BM_ReplaceAllRegexComputed100k)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllRegex100k(benchmark::State &state)
{
    const LineList lines = parsedLines(QStringLiteral("subs_100000.srt"));
    const FindReplace::TextPattern pattern = spacedPunctuation();
    const std::vector<int> scope = FindReplace::allRows(int(lines.size()));
    SubtitleDocument document;
    SubtitleTableModel model(&document);
    int replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        document.undoStack()->clear();
        document.setArray(ownCopy(lines));
        state.ResumeTiming();
        replaced = ReplaceSteps::replaceAll(&document, scope, pattern);
    }
    state.counters["replaced"] = replaced;
}
BENCHMARK(BM_ReplaceAllRegex100k)->Unit(benchmark::kMillisecond);

void BM_UndoReplaceAllRegex100k(benchmark::State &state)
{
    const LineList lines = parsedLines(QStringLiteral("subs_100000.srt"));
    const FindReplace::TextPattern pattern = spacedPunctuation();
    const std::vector<int> scope = FindReplace::allRows(int(lines.size()));
    SubtitleDocument document;
    SubtitleTableModel model(&document);
    for (auto _ : state) {
        state.PauseTiming();
        document.undoStack()->clear();
        document.setArray(ownCopy(lines));
        ReplaceSteps::replaceAll(&document, scope, pattern);
        state.ResumeTiming();
        document.undo();
    }
}
BENCHMARK(BM_UndoReplaceAllRegex100k)->Unit(benchmark::kMillisecond);

} // namespace

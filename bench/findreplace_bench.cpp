// Replace-all of a regular expression over a 100,000-line file, and its undo.
#include "benchdata.h"

#include "document/subtitledocument.h"
#include "findreplace/replacesteps.h"
#include "formats/subtitlefile.h"
#include "table/subtitletablemodel.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

LineList parsedLines(const QString &fileName)
{
    SubtitleData data;
    SubtitleFile::read(benchDataBytes(fileName), *subtitleFormatOfName(fileName), data);
    return data.array;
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
        document.setArray(lines);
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
        document.setArray(lines);
        ReplaceSteps::replaceAll(&document, scope, pattern);
        state.ResumeTiming();
        document.undo();
    }
}
BENCHMARK(BM_UndoReplaceAllRegex100k)->Unit(benchmark::kMillisecond);

} // namespace

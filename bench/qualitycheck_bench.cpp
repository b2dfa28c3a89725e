// The quality check of a 100,000-line file: all lines, and again after one edit.
#include "benchdata.h"

#include "check/documentcheck.h"
#include "check/problemlistmodel.h"
#include "document/subtitledocument.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"
#include "rules/qualitychecker.h"

#include <benchmark/benchmark.h>

namespace {

SubtitleData parsed(const QString &fileName)
{
    return readSubtitleBytes(benchDataBytes(fileName), subtitleFormatOfName(fileName)).data;
}

void BM_QualityCheckAll100k(benchmark::State &state)
{
    const SubtitleData data = parsed(QStringLiteral("subs_100000.ass"));
    QualityChecker checker;
    checker.setStyles(data.arraStyle);
    for (auto _ : state)
        checker.checkAll(data.array);
    int problems = 0;
    for (int row = 0; row < checker.lineCount(); ++row)
        problems += checker.problemsAt(row) ? 1 : 0;
    state.counters["lines_with_problems"] = problems;
}
BENCHMARK(BM_QualityCheckAll100k)->Unit(benchmark::kMillisecond);

// One line's start moved back and forth in the middle of the file, and the
// lines around it re-checked.
void BM_QualityRecheckAfterOneEdit(benchmark::State &state)
{
    SubtitleData data = parsed(QStringLiteral("subs_100000.ass"));
    QualityChecker checker;
    checker.setStyles(data.arraStyle);
    checker.checkAll(data.array);
    const int row = int(data.array.size() / 2);
    const QString times[] = {data.array.at(row).FromTime(), data.array.at(row - 1).FromTime()};
    int turn = 0;
    for (auto _ : state) {
        data.array[row].setFromTime(times[turn++ % 2]);
        benchmark::DoNotOptimize(checker.linesChanged(data.array, row, row));
    }
}
BENCHMARK(BM_QualityRecheckAfterOneEdit)->Unit(benchmark::kMicrosecond);

// The same through the document: the edit recorded, the check and the problem
// list following its signal.
void BM_QualityRecheckThroughDocument(benchmark::State &state)
{
    const SubtitleData data = parsed(QStringLiteral("subs_100000.ass"));
    SubtitleDocument document;
    document.setArray(data.array);
    document.setStyles(data.arraStyle);
    DocumentCheck check(&document);
    ProblemListModel problems(&check);
    check.setEnabled(true);
    const int row = int(data.array.size() / 2);
    const QString times[] = {data.array.at(row).FromTime(), data.array.at(row - 1).FromTime()};
    int turn = 0;
    for (auto _ : state) {
        document.setLineValue(row, SubtitleModel::Property::FromTime, times[turn++ % 2]);
        document.closeStep();
    }
    state.counters["problems"] = problems.rowCount();
}
BENCHMARK(BM_QualityRecheckThroughDocument)->Unit(benchmark::kMicrosecond);

} // namespace

// Sorting 100,000 shuffled lines by start time, and undoing it.
#include "app/document.h"
#include "benchlines.h"
#include "document/lineoperations.h"
#include "document/subtitledocument.h"
#include "model/timecode.h"
#include "table/subtitletablemodel.h"

#include <QAction>
#include <QCoreApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// Lines three seconds apart, in an order shuffled the same way on every run.
LineList shuffledLines(int count)
{
    LineList lines = evenlySpacedLines(count);
    std::mt19937 random(16);
    std::shuffle(lines.begin(), lines.end(), random);
    return lines;
}

} // namespace

// The sort through the document, its table model attached; the undo that brings
// the shuffled order back is not timed.
static void BM_SortShuffledLines(benchmark::State &state)
{
    SubtitleDocument document;
    SubtitleTableModel model(&document);
    document.setArray(shuffledLines(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LineOperations::sortByStartTime(document));
        document.closeStep();
        state.PauseTiming();
        document.undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortShuffledLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The undo of that sort alone.
static void BM_UndoSortShuffledLines(benchmark::State &state)
{
    SubtitleDocument document;
    SubtitleTableModel model(&document);
    document.setArray(shuffledLines(int(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        LineOperations::sortByStartTime(document);
        document.closeStep();
        state.ResumeTiming();
        document.undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UndoSortShuffledLines)->Arg(100000)->Unit(benchmark::kMillisecond);

// The user's view: 按开始时间排序 and 撤销 triggered in a shown window, its table
// brought up to date, one measured pair per iteration.
static void BM_SortAndUndoInWindow(benchmark::State &state)
{
    Document window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.subtitles()->setArray(shuffledLines(int(state.range(0))));
    window.show();
    window.selectRow(0);
    QCoreApplication::processEvents();
    auto *sort = window.findChild<QAction *>(QStringLiteral("actionSortByStart"));
    auto *undo = window.findChild<QAction *>(QStringLiteral("actionUndo"));
    for (auto _ : state) {
        sort->trigger();
        QCoreApplication::processEvents();
        undo->trigger();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortAndUndoInWindow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

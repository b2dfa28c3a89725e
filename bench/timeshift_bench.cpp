/*
 * Measures shifting evenly spaced lines later at three depths: the bare computation, the same
 * changes applied to a document with a table model attached, and the action in a shown window. The
 * two window benchmarks share one fixture and split the work, one timing the shift and the other
 * its undo. Wherever lines are changed, the same iteration also undoes the change, so the next one
 * starts from the same times.
 */
#include "app/document.h"
#include "benchlines.h"
#include "ui_Document.h"

#include "document/subtitledocument.h"
#include "document/timechangevalues.h"
#include "model/timecode.h"
#include "rules/timeshift.h"
#include "table/subtitletablemodel.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

namespace {

// Every line one second later, from the first line to the last.
const TimeShift::TableSelection firstLineCurrent = TimeShift::TableSelection::fromRows({0}, 0);

void BM_NudgeComputed(benchmark::State &state)
{
    // The changes are computed but not applied, so one set of lines serves all iterations.
    const LineList lines = evenlySpacedLines(int(state.range(0)));
    for (auto _ : state) {
        TimeShift::TimeChanges changes =
            TimeShift::nudge(lines, TimeShift::Scope::FromCurrentLine, firstLineCurrent, 1);
        benchmark::DoNotOptimize(changes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NudgeComputed)->Arg(100000)->Unit(benchmark::kMillisecond);

// Through the document with its table model attached: the pass recorded as one
// undo step, then that step undone.
void BM_NudgeThroughDocument(benchmark::State &state)
{
    SubtitleDocument document;
    SubtitleTableModel model(&document);
    document.setArray(evenlySpacedLines(int(state.range(0))));
    for (auto _ : state) {
        const TimeShift::TimeChanges changes = TimeShift::nudge(
            document.array(), TimeShift::Scope::FromCurrentLine, firstLineCurrent, 1);
        {
            // The inner block ends the scope, and with it the step, before the undo below; the
            // undo then has one complete step to take back.
            EditStepScope step(&document);
            document.setLineValues(lineValueChanges(changes));
        }
        document.undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NudgeThroughDocument)->Arg(100000)->Unit(benchmark::kMillisecond);

// A shown window over the lines with the first line current, nudging later.
struct NudgeWindow
{
    explicit NudgeWindow(int lineCount)
    {
        // The window lives inside this struct, so Qt must not delete it on close.
        document.setAttribute(Qt::WA_DeleteOnClose, false);
        document.subtitles()->setArray(evenlySpacedLines(lineCount));
        document.ui()->scopeRow0->setChecked(true);
        document.ui()->segmentLater->setChecked(true);
        document.show();
        document.selectRow(0);
        QCoreApplication::processEvents();
    }

    // The segment's action and its queued pass, with the table repainted.
    void nudge()
    {
        document.doTimeJia(document.ui()->segmentedJian);
        QCoreApplication::processEvents();
    }

    void undo()
    {
        // Uses the undo stack directly instead of the window's undo action, then runs the queued
        // events so that work the undo posted is finished before this returns.
        document.subtitles()->undoStack()->undo();
        QCoreApplication::processEvents();
    }

    Document document;
};

void BM_NudgeThroughWindow(benchmark::State &state)
{
    NudgeWindow window(int(state.range(0)));
    for (auto _ : state) {
        window.nudge();
        state.PauseTiming();
        // Undone off the clock, which also keeps the times from creeping later with each
        // iteration.
        window.undo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NudgeThroughWindow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_UndoNudgeThroughWindow(benchmark::State &state)
{
    NudgeWindow window(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The shift only prepares something to undo, so here it is the part left untimed.
        window.nudge();
        state.ResumeTiming();
        window.undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UndoNudgeThroughWindow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

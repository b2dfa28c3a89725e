// Select all (Ctrl+A in the table) and 删除字幕 of every line, in a shown window of
// a million lines: the actions' enabled state follows every selection change.
#include "app/document.h"
#include "benchlines.h"
#include "document/subtitledocument.h"
#include "window/dragdroptableview.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// The key event goes straight to the table view through sendEvent, which returns only once it has
// been handled, so no window-system input is involved; processEvents then runs what the selection
// change left queued. Both count towards the caller's time if its clock is running.
void pressSelectAll(Document &window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(window.tableView(), &press);
    QCoreApplication::processEvents();
}

struct ShownWindow
{
    explicit ShownWindow(int lines)
    {
        // The window is a member of this struct, not an object made with new, so closing it must
        // not make Qt delete it.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.subtitles()->setArray(evenlySpacedLines(lines));
        window.show();
        window.selectRow(0);
        window.tableView()->setFocus();
        QCoreApplication::processEvents();
    }
    Document window;
};

} // namespace

static void BM_SelectAllInWindow(benchmark::State &state)
{
    ShownWindow shown(int(state.range(0)));
    for (auto _ : state) {
        pressSelectAll(shown.window);
        state.PauseTiming();
        if (shown.window.selectedRows().size() != size_t(state.range(0)))
            state.SkipWithError("not every line was selected");
        // Back to one selected row while the clock is stopped; otherwise the next select all would
        // find every line selected already and have no change to measure.
        shown.window.selectRow(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectAllInWindow)->Arg(1000000)->Unit(benchmark::kMillisecond);

// 删除字幕 with every line selected; the undo that brings them back is not timed.
static void BM_DeleteAllInWindow(benchmark::State &state)
{
    ShownWindow shown(int(state.range(0)));
    auto *remove = shown.window.findChild<QPushButton *>(QStringLiteral("removeButton"));
    auto *undo = shown.window.findChild<QAction *>(QStringLiteral("actionUndo"));
    for (auto _ : state) {
        state.PauseTiming();
        // Selecting has a benchmark of its own above, so here it happens with the clock stopped.
        pressSelectAll(shown.window);
        state.ResumeTiming();
        remove->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (shown.window.subtitles()->lineCount() != 0)
            state.SkipWithError("the lines were not deleted");
        // Undo puts the lines back, so the next pass again has the full count to select and
        // delete.
        undo->trigger();
        shown.window.selectRow(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteAllInWindow)->Arg(1000000)->Unit(benchmark::kMillisecond);

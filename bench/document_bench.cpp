// Document building, removal with undo, and memory on large files.
#include "benchdata.h"

#include "app/document.h"
#include "document/subtitledocument.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"
#include "table/subtitletablemodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

SubtitleData parsed(const QString &fileName)
{
    return readSubtitleBytes(benchDataBytes(fileName), subtitleFormatOfName(fileName)).data;
}

// Resident memory of this process in bytes.
double residentBytes()
{
    // The second field of statm is the resident size in pages, so 25,000 pages of 4,096 bytes give
    // 102.4 million bytes. A file that cannot be opened, or one with too few fields, gives 0.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace

// A window with its table over an already parsed 100,000-line file.
static void BM_DocumentWindowFromParsedLines(benchmark::State &state)
{
    const SubtitleData data = parsed(QStringLiteral("subs_100000.srt"));
    for (auto _ : state) {
        Document document;
        // The window lives on the stack, so close() must not delete it.
        document.setAttribute(Qt::WA_DeleteOnClose, false);
        document.subtitles()->setArray(data.array);
        document.show();
        // Runs the events that showing the window has queued, so that work falls inside the
        // measured time.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(document.tableModel()->rowCount());
        state.PauseTiming();
        document.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DocumentWindowFromParsedLines)->Unit(benchmark::kMillisecond);

// Removing 10,000 selected lines (every tenth line) from 100,000, and undoing it.
static void BM_RemoveTenThousandLines(benchmark::State &state)
{
    const SubtitleData data = parsed(QStringLiteral("subs_100000.srt"));
    std::vector<int> rows;
    // Gives rows 0, 10, 20 up to 99,990, in ascending order and without duplicates.
    for (int row = 0; row < 100000; row += 10)
        rows.push_back(row);
    SubtitleDocument document;
    // Nothing reads this model here; it is attached so that its own work on the document's changes
    // is part of the time.
    SubtitleTableModel model(&document);
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration needs the full list again, since the removal takes a tenth of it away.
        document.setArray(data.array);
        state.ResumeTiming();
        document.removeSubtitles(rows);
        document.closeStep();
    }
}
BENCHMARK(BM_RemoveTenThousandLines)->Unit(benchmark::kMillisecond);

// Only undo() is timed. An undo uses up the step it reverts, so each iteration loads the lines and
// removes the rows again with the clock paused.
static void BM_UndoRemovingTenThousandLines(benchmark::State &state)
{
    const SubtitleData data = parsed(QStringLiteral("subs_100000.srt"));
    std::vector<int> rows;
    for (int row = 0; row < 100000; row += 10)
        rows.push_back(row);
    SubtitleDocument document;
    SubtitleTableModel model(&document);
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the steps of earlier iterations, so the history does not grow with the iteration
        // count.
        document.undoStack()->clear();
        document.setArray(data.array);
        document.removeSubtitles(rows);
        document.closeStep();
        state.ResumeTiming();
        document.undo();
    }
}
BENCHMARK(BM_UndoRemovingTenThousandLines)->Unit(benchmark::kMillisecond);

// Memory a 100,000-line document adds to the process once its file is parsed.
static void BM_DocumentMemory100k(benchmark::State &state)
{
    for (auto _ : state) {
        // Taken before the window exists, so the difference covers the window, its table and
        // everything openFile() leaves resident, not the lines alone.
        const double before = residentBytes();
        auto *document = new Document;
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        document->openFile(benchDataPath(QStringLiteral("subs_100000.srt")));
        document->show();
        QCoreApplication::processEvents();
        // Read while the window is still open; a megabyte here is 1,000,000 bytes, so growth from
        // 80 to 200 million shows as 120.
        state.counters["document_MB"] = (residentBytes() - before) / 1e6;
        state.counters["process_MB"] = residentBytes() / 1e6;
        document->close();
        delete document;
    }
}
// Runs once because freed memory can stay with the process, and a second pass would then show a
// smaller growth.
BENCHMARK(BM_DocumentMemory100k)->Unit(benchmark::kMillisecond)->Iterations(1);

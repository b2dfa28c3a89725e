// The recovery copy of a large document: how long the window's thread is held when
// the copy is due, and what the first edit after it costs.
#include "benchdata.h"

#include "document/documentrecovery.h"
#include "document/subtitledocument.h"
#include "files/recoverystore.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

// The process's resident memory, or its peak since resetPeakResidentMemory(), in MB.
double residentMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

void resetPeakResidentMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

QString inputOf(qint64 lines)
{
    return QStringLiteral("subs_%1.srt").arg(lines);
}

// A document of |lines| parsed lines with one unsaved change, whose copies go to a
// folder of their own.
struct EditedDocument
{
    explicit EditedDocument(qint64 lines)
    {
        qputenv("XDG_DATA_HOME", dataFolder.path().toLocal8Bit());
        qputenv("CUELINE_RECOVERY_DELAY_MS", "3600000");
        document.replaceContents(
            readSubtitleBytes(benchDataBytes(inputOf(lines)), SubtitleFormat::Srt).data,
            DocumentFile());
        recovery = std::make_unique<DocumentRecovery>(&document, QStringLiteral("bench-copy"));
        edit();
    }
    ~EditedDocument() { recovery->discard(); }

    void edit()
    {
        document.setLineValue(int(++edits % document.lineCount()),
                              SubtitleModel::Property::SubtitleString, QStringLiteral("改过"));
        document.closeStep();
    }
    void waitForCopy()
    {
        while (recovery->isWriting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }

    QTemporaryDir dataFolder;
    SubtitleDocument document;
    std::unique_ptr<DocumentRecovery> recovery;
    qint64 edits = 0;
};

} // namespace

// What the window's thread spends when the copy is due (the timer's slot); the copy
// itself is then written elsewhere, and waited for outside the timing.
static void BM_RecoveryCopyHoldsWindowThread(benchmark::State &state)
{
    EditedDocument edited(state.range(0));
    for (auto _ : state) {
        edited.recovery->writeWhenDue();
        state.PauseTiming();
        edited.waitForCopy();
        edited.edit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecoveryCopyHoldsWindowThread)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The whole copy, from the timer's slot until it is on disk, and the memory it takes
// on top of the document's at its peak.
static void BM_RecoveryCopyOnDisk(benchmark::State &state)
{
    EditedDocument edited(state.range(0));
    double extra = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = residentMegabytes("VmRSS:");
        resetPeakResidentMemory();
        state.ResumeTiming();
        edited.recovery->writeWhenDue();
        edited.waitForCopy();
        state.PauseTiming();
        extra = std::max(extra, residentMegabytes("VmHWM:") - before);
        edited.edit();
        state.ResumeTiming();
    }
    state.counters["peak_extra_MB"] = extra;
}
BENCHMARK(BM_RecoveryCopyOnDisk)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// How long the copy shares the document's lines after it falls due: an edit in
// that time pays for copying them all (below); after it, an edit costs what it does
// without a copy.
static void BM_RecoveryLinesSharedFor(benchmark::State &state)
{
    EditedDocument edited(state.range(0));
    for (auto _ : state) {
        edited.recovery->writeWhenDue();
        while (!edited.document.array().isDetached())
            std::this_thread::yield();
        state.PauseTiming();
        edited.waitForCopy();
        edited.edit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecoveryLinesSharedFor)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first edit right after the copy is due, while the copy may still share the
// document's lines: the worst case, where the edit pays for copying them all.
static void BM_FirstEditAfterRecoverySnapshot(benchmark::State &state)
{
    EditedDocument edited(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        edited.recovery->writeWhenDue();
        state.ResumeTiming();
        edited.edit();
        state.PauseTiming();
        edited.waitForCopy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstEditAfterRecoverySnapshot)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// An edit once the copy is written, for comparison: the lines are the document's own.
static void BM_EditAfterRecoveryCopyWritten(benchmark::State &state)
{
    EditedDocument edited(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        edited.recovery->writeWhenDue();
        edited.waitForCopy();
        state.ResumeTiming();
        edited.edit();
    }
}
BENCHMARK(BM_EditAfterRecoveryCopyWritten)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

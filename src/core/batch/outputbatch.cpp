/*
 * Runs a batch by giving ParallelEntries three callbacks: the output path as grouping key, the
 * treatment done on worker threads, and the bookkeeping done on the calling thread. Clashes are
 * worked out before a worker starts and are only read afterwards. The summary is changed by the
 * calling thread alone, so it needs no lock.
 */
#include "outputbatch.h"

#include "outputclash.h"
#include "outputfolder.h"
#include "parallelentries.h"

#include <vector>

namespace OutputBatch {

BatchSummary run(const QList<KeyValueTools> &entries, const QString &action,
                 const QString &outputFolder, const OutputPathOf &outputPath, const Treat &treat,
                 const BatchProgress &progress)
{
    BatchSummary summary;
    summary.action = action;
    OutputFolder::create(outputFolder);
    const QStringList clashes = OutputClash::reasons(entries, outputPath);
    // Each worker writes only its own entries' row counts.
    std::vector<qsizetype> skippedRows(size_t(entries.size()), 0);
    ParallelEntries::run(
        entries.size(), [&](qsizetype i) { return outputPath(entries.at(i)); },
        [&](qsizetype i) -> std::optional<QString> {
            if (!clashes.at(i).isEmpty())
                return clashes.at(i);
            const Outcome outcome = treat(entries.at(i));
            skippedRows[size_t(i)] = outcome.skippedRows;
            return outcome.skipReason;
        },
        [&](qsizetype i, const std::optional<QString> &reason) {
            if (reason)
                summary.skip(entries.at(i).intURL, *reason);
            else
                ++summary.done;
            // The worker stored this count before its result was handed over under a lock, so it
            // is complete here. A clashing entry returned early and keeps its initial 0.
            summary.skippedRows += skippedRows[size_t(i)];
            if (progress)
                progress(i + 1, entries.size());
        });
    return summary;
}

} // namespace OutputBatch

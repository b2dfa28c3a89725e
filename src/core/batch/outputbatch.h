#pragma once

#include "batchsummary.h"
#include "keyvaluetools.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The run of a batch operation that writes one output file per entry: the output
// folder created, entries whose output an earlier entry already writes skipped,
// the others treated a few at a time (see ParallelEntries), and the summary and
// progress kept in list order.
namespace OutputBatch {

// What treating one entry gave.
struct Outcome
{
    std::optional<QString> skipReason; // nothing when the output was written
    qsizetype skippedRows = 0;         // subtitle rows left out of the output
};

// Called on worker threads: it must not touch shared state.
using Treat = std::function<Outcome(const KeyValueTools &entry)>;
using OutputPathOf = std::function<QString(const KeyValueTools &entry)>;

// Creates |outputFolder| and treats every entry; |action| names a done entry in the summary.
BatchSummary run(const QList<KeyValueTools> &entries, const QString &action,
                 const QString &outputFolder, const OutputPathOf &outputPath, const Treat &treat,
                 const BatchProgress &progress);

} // namespace OutputBatch

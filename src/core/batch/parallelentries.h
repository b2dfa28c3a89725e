#pragma once

#include <QString>

#include <functional>
#include <optional>

// Treats the entries of a list on a few threads at once, for operations whose
// time goes mostly into reading, writing and syncing independent files. Entries
// with the same key (their output path) are treated one after the other in list
// order by one thread, so the result is the one a plain loop would leave: the
// later entry's output wins.
namespace ParallelEntries {

// Treats entry |index|; the reason it was skipped, or nothing when it succeeded.
// Called on worker threads: it must not touch shared state.
using Treat = std::function<std::optional<QString>(qsizetype index)>;

// Called on the calling thread for every entry, in list order, as soon as that
// entry and all before it are treated.
using Finished = std::function<void(qsizetype index, const std::optional<QString> &reason)>;

void run(qsizetype count, const std::function<QString(qsizetype index)> &keyOf, const Treat &treat,
         const Finished &finished);

} // namespace ParallelEntries

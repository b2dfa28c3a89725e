#pragma once

#include "batchsummary.h"
#include "keyvaluetools.h"

#include <QList>
#include <QStringList>

// Converting the Chinese script of every file of the list with the cconv program,
// one process per file, writing outURl + "/" + names.
namespace ScriptConversion {

enum class Target { Mainland, Taiwan, HongKong };

// The target chosen by a pop-up position: 0 mainland, 1 Taiwan, anything else Hong Kong.
Target targetAt(int position);

// The code cconv takes after "-t": "utf8-cn", "utf8-tw" or "utf8-hk".
QString targetCode(Target target);

// cconv beside the running program.
QString converterPath();

// The arguments for one entry: -o OUTPUT -f utf8 -t CODE INPUT.
QStringList converterArguments(const KeyValueTools &entry, Target target);

// Creates |outputFolder| (also for an empty list), then starts one converter per
// entry without waiting and without keeping any handle: the processes run side by
// side and outlive the call. done counts the processes started; an entry whose
// process could not be started is skipped.
BatchSummary convertToSimplified(const QList<KeyValueTools> &entries, Target target,
                                 const QString &outputFolder,
                                 const QString &program = converterPath(),
                                 const BatchProgress &progress = {});

// As convertToSimplified, but waits for every converter (a few run side by side)
// and reports each result: done counts the files converted, a converter that
// failed is skipped with its own message.
BatchSummary convertAndWait(const QList<KeyValueTools> &entries, Target target,
                            const QString &outputFolder, const QString &program = converterPath(),
                            const BatchProgress &progress = {});

} // namespace ScriptConversion

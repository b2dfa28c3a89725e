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

// Where the converter writes |entry|: outURl + "/" + names.
QString outputPath(const KeyValueTools &entry);

// The arguments for one entry: -o OUTPUT -f utf8 -t CODE INPUT.
QStringList converterArguments(const KeyValueTools &entry, Target target,
                               const QString &charset = QString());

// Creates |outputFolder| (also for an empty list), then runs one converter per
// entry, a few side by side, and waits for each: done counts the files
// converted; a converter that could not be started or failed is skipped with its
// own message, and so is an entry whose output an earlier entry already writes.
// |progress| follows the entries in list order as their converters end.
// A |charset| is handed to the converter, replacing its detection.
BatchSummary convertAndWait(const QList<KeyValueTools> &entries, Target target,
                            const QString &outputFolder, const QString &program = converterPath(),
                            const BatchProgress &progress = {}, const QString &charset = QString());

} // namespace ScriptConversion

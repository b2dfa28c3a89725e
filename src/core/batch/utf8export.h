#pragma once

#include "batchsummary.h"
#include "keyvaluetools.h"

#include <QList>

namespace Utf8Export {

// Re-encodes each entry's file as UTF-8 into outURl + "/" + names, replacing an
// earlier output. Creates |outputFolder| first unless the list is empty. A file
// that cannot be read, decoded or written is skipped, and so is an entry whose
// output an earlier entry already writes. A |charset| replaces detection.
BatchSummary exportUTF8(const QList<KeyValueTools> &entries, const QString &outputFolder,
                        const BatchProgress &progress = {}, const QString &charset = QString());

} // namespace Utf8Export

#pragma once

#include "keyvaluetools.h"

#include <QList>
#include <QString>

#include <functional>

// Entries whose output would land on a path an earlier entry of the same run
// already writes: writing them would silently replace that earlier output.
namespace OutputClash {

// For each entry, why it is not written, or an empty text when it is: the same
// file listed again, or another file whose output has the same name as an
// earlier one's.
QStringList reasons(const QList<KeyValueTools> &entries,
                    const std::function<QString(const KeyValueTools &)> &outputPathOf);

} // namespace OutputClash

#pragma once

#include <QString>

namespace FileMove {

// Renames |from| to |to| (a file or a folder) within one volume, never replacing
// an existing |to| and never copying. False when the move did not happen.
bool moveWithoutReplacing(const QString &from, const QString &to);

} // namespace FileMove

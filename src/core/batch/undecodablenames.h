#pragma once

#include <QStringList>

// Names in a folder tree that are not valid UTF-8. Such a name has no text the
// program could show or open it by, so a folder walk cannot list it: it is
// reported instead of silently left out.
namespace UndecodableNames {

// The paths below |root|, all levels deep, whose last component is not valid
// UTF-8, shown with each byte that is not valid as \xHH. Links to folders are not
// entered, as in the folder walk.
QStringList below(const QString &root);

} // namespace UndecodableNames

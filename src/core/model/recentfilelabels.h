#pragma once

#include <QStringList>

// The menu labels of recent files: the file name, with its folder beside it where
// another file of the list has the same name.
QStringList recentFileLabels(const QStringList &paths);

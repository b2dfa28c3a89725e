#pragma once

#include <QString>

// The folder the batch tool writes its results into: the user's desktop folder
// followed by "/简繁转换". It is created on demand and never emptied.
namespace OutputFolder {

QString path();

// Creates |folder| with any missing parents. A failure is not reported here: the
// writes into the folder fail later and are counted per file.
void create(const QString &folder = path());

} // namespace OutputFolder

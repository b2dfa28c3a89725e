#pragma once

#include "keyvaluetools.h"

#include <QList>
#include <QStringList>

// The recursive walk that fills the file list from a chosen folder.
namespace FolderWalk {

// Paths relative to |root| of every file and folder below it, all levels deep,
// hidden items included, in the order the file system yields them, keeping only
// those whose last component has an extension and that contain neither the
// "com.apple" vendor prefix nor "TemporaryItems" (both case-sensitive).
// Nothing when |root| is a file or cannot be read.
QStringList walkFolder(const QString &root);

// The entries for walkFolder(|root|), with |outputFolder| as their outURl.
// Creates |outputFolder| when at least one entry is made.
QList<KeyValueTools> importFolder(const QString &root, const QString &outputFolder);

} // namespace FolderWalk

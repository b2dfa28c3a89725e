#pragma once

#include "keyvaluetools.h"

#include <QList>
#include <QStringList>

// The recursive walk that fills the file list from a folder, chosen or dropped.
namespace FolderWalk {

// Paths relative to |root| of every file below it, all levels deep, hidden files
// included, in the order the file system yields them, keeping only those whose
// name has an extension and that contain neither the "com.apple" vendor prefix
// nor "TemporaryItems" (both case-sensitive). Folders are walked, never listed.
// Nothing when |root| is a file or cannot be read.
// Names that are not valid UTF-8 cannot be named by a path the list can use:
// they are left out (a folder with such a name is not entered) and, when
// |undecodable| is given, added to it (relative, the bad bytes shown as U+FFFD).
QStringList walkFolder(const QString &root, QStringList *undecodable = nullptr);

// The entries for walkFolder(|root|), with |outputFolder| as their outURl.
// Creates |outputFolder| when at least one entry is made. |undecodable| gets the
// full paths of the names left out for not being valid UTF-8.
QList<KeyValueTools> importFolder(const QString &root, const QString &outputFolder,
                                  QStringList *undecodable = nullptr);

// Why a name reported in |undecodable| is not in the list.
QString undecodableReason();

} // namespace FolderWalk

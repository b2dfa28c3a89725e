#pragma once

#include "keyvaluetools.h"

#include <QList>
#include <QString>

// The batch tool's list holds each file once, however it was added: a file dropped
// and then imported again with its folder, or named by two paths (a link, "a/../b").
namespace EntryList {

// What tells two entries for one file apart from entries for two files: the
// canonical path, or the path as given for a file that does not exist.
QString identityOf(const KeyValueTools &entry);

// The entries of |added| whose file neither |list| nor an earlier entry of |added|
// holds, in their order; the others go to |repeated| when given.
QList<KeyValueTools> newEntries(const QList<KeyValueTools> &list, const QList<KeyValueTools> &added,
                                QList<KeyValueTools> *repeated = nullptr);

} // namespace EntryList

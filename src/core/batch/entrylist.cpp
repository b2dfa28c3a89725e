/*
 * Filters out entries for files that are already listed, comparing files by identityOf() and not
 * by the path as typed.
 */
#include "entrylist.h"

#include <QFileInfo>
#include <QSet>

namespace EntryList {

QString identityOf(const KeyValueTools &entry)
{
    // Resolves links and ".." on disk, and is empty when the file does not exist.
    const QString canonical = QFileInfo(entry.intURL).canonicalFilePath();
    return canonical.isEmpty() ? entry.intURL : canonical;
}

QList<KeyValueTools> newEntries(const QList<KeyValueTools> &list, const QList<KeyValueTools> &added,
                                QList<KeyValueTools> *repeated)
{
    QSet<QString> held;
    for (const KeyValueTools &entry : list)
        held.insert(identityOf(entry));
    QList<KeyValueTools> fresh;
    for (const KeyValueTools &entry : added) {
        const QString identity = identityOf(entry);
        if (held.contains(identity)) {
            if (repeated)
                repeated->append(entry);
            continue;
        }
        // Recording the new identity at once lets a later entry of the same batch be recognised as
        // a repeat.
        held.insert(identity);
        fresh.append(entry);
    }
    return fresh;
}

} // namespace EntryList

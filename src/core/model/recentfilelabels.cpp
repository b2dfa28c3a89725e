/*
 * Builds one label per path, in the order of the paths, so an index into the labels also fits the
 * paths.
 */
#include "recentfilelabels.h"

#include <QDir>
#include <QFileInfo>

QStringList recentFileLabels(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    QStringList labels;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // The count includes the entry itself, so 1 means unique; "/a/x.srt" and "/b/x.srt" become
        // "x.srt — /a" and "x.srt — /b".
        if (names.count(names.at(i)) == 1)
            labels.append(names.at(i));
        else
            labels.append(QStringLiteral("%1 — %2").arg(
                names.at(i), QDir::toNativeSeparators(QFileInfo(paths.at(i)).absolutePath())));
    }
    return labels;
}

/*
 * Lists what lies below a folder and turns the paths that pass isTaken into list entries.
 * walkFolder returns paths relative to the root, and importFolder puts the root back in front
 * before handing them to KeyValueTools. The output folder is created after the walk has ended, so
 * creating it cannot add to the list being made.
 */
#include "folderwalk.h"

#include "outputfolder.h"

#include <QDirIterator>

namespace FolderWalk {
namespace {

bool isTaken(const QString &relative)
{
    const QString name = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    return !BatchPath::extensionOf(name).isEmpty() &&
           !relative.contains(QLatin1String("com.apple")) &&
           !relative.contains(QLatin1String("TemporaryItems"));
}

} // namespace

QStringList walkFolder(const QString &root)
{
    QStringList taken;
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // Symbolic links to folders are listed but not entered, so a link cycle
    // cannot make the walk endless.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator returns paths that begin with the root, so cutting base.size() characters
        // removes the root and its one separator.
        const QString relative = it.next().mid(base.size());
        if (isTaken(relative))
            taken.append(relative);
    }
    return taken;
}

QList<KeyValueTools> importFolder(const QString &root, const QString &outputFolder)
{
    QList<KeyValueTools> entries;
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    for (const QString &relative : walkFolder(root))
        entries.append(KeyValueTools::fromPath(base + relative, outputFolder));
    if (!entries.isEmpty())
        OutputFolder::create(outputFolder);
    return entries;
}

} // namespace FolderWalk

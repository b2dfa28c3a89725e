/*
 * Collects the files below a folder as list entries and, on request, the names that could not be
 * decoded. walkFolder runs two readings side by side: the Qt iterator supplies the usable paths,
 * while undecodableNamesIn reads each real folder again with readdir to find names with bad bytes.
 * Both lists are relative to the root until importFolder puts the root in front. Undecodable names
 * do not pass through isTaken and do not become entries.
 */
#include "folderwalk.h"

#include "outputfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <dirent.h>

namespace FolderWalk {
namespace {

bool isTaken(const QString &relative)
{
    const QString name = relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1);
    return !BatchPath::extensionOf(name).isEmpty() &&
           !relative.contains(QLatin1String("com.apple")) &&
           !relative.contains(QLatin1String("TemporaryItems"));
}

// The names in |folder| that are not valid UTF-8, with U+FFFD for the bad bytes.
// The folder iterator leaves them out without a word.
QStringList undecodableNamesIn(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        // A fresh decoder for each name, so an error in one name does not carry over to the next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // decode() does its work when the result is converted to QString, so hasError() has a
        // meaning only after this line.
        const QString name = utf8.decode(QByteArrayView(entry->d_name));
        if (utf8.hasError())
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

QString withSeparator(const QString &root)
{
    return root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

} // namespace

QStringList walkFolder(const QString &root, QStringList *undecodable)
{
    QStringList taken;
    const QString base = withSeparator(root);
    const auto reportUndecodable = [&](const QString &relativeFolder) {
        if (!undecodable || !QFileInfo(root).isDir())
            return;
        for (const QString &name : undecodableNamesIn(base + relativeFolder))
            undecodable->append(relativeFolder + name);
    };
    // The iterator yields only what lies below the root, so the root's own names are checked here.
    reportUndecodable(QString());
    // Symbolic links to folders are not entered, so a link cycle cannot make the
    // walk endless.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = it.next().mid(base.size());
        const QFileInfo info = it.fileInfo();
        // The same folders that the iterator enters, so linked folders are not read either.
        // isFile() follows links: a link to a regular file can be taken, while a link to a folder
        // matches neither branch.
        if (info.isDir() && !info.isSymLink())
            reportUndecodable(relative + QLatin1Char('/'));
        else if (info.isFile() && isTaken(relative))
            taken.append(relative);
    }
    return taken;
}

QList<KeyValueTools> importFolder(const QString &root, const QString &outputFolder,
                                  QStringList *undecodable)
{
    QList<KeyValueTools> entries;
    const QString base = withSeparator(root);
    QStringList badNames;
    for (const QString &relative : walkFolder(root, &badNames))
        entries.append(KeyValueTools::fromPath(base + relative, outputFolder));
    if (undecodable) {
        for (const QString &relative : badNames)
            undecodable->append(base + relative);
    }
    // Undecodable names alone do not cause the output folder to be created.
    if (!entries.isEmpty())
        OutputFolder::create(outputFolder);
    return entries;
}

QString undecodableReason()
{
    return QStringLiteral("文件名不是有效的 UTF-8");
}

} // namespace FolderWalk

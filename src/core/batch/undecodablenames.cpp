/*
 * Walks a folder tree with the POSIX directory calls and collects the paths whose own name is not
 * valid UTF-8. Two forms of each path go down the recursion together: the raw bytes, which the
 * system calls need to reach the entry, and a readable text, which is the only form returned.
 */
#include "undecodablenames.h"

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

namespace UndecodableNames {
namespace {

// Decoding replaces broken bytes with U+FFFD, which encodes as EF BF BD, so a name that held any
// does not come back equal.
bool isValidUtf8(const QByteArray &name)
{
    return QString::fromUtf8(name).toUtf8() == name;
}

// |name| with the bytes that break UTF-8 written as \xHH.
QString shown(const QByteArray &name)
{
    QString text;
    for (qsizetype i = 0; i < name.size();) {
        // The longest valid piece from here, one to four bytes.
        qsizetype length = 4;
        // Tried from long to short, so a multi-byte character is taken whole before its first byte
        // is judged alone. For the bytes 61 FF 62, lengths 3 and 2 fail and "a" is taken, then no
        // length fits FF, giving "a\xFFb".
        while (length > 0 && (i + length > name.size() || !isValidUtf8(name.mid(i, length))))
            --length;
        if (length == 0) {
            text += QStringLiteral("\\x") +
                    QString::number(uchar(name.at(i)), 16).rightJustified(2, u'0').toUpper();
            ++i;
        } else {
            text += QString::fromUtf8(name.mid(i, length));
            i += length;
        }
    }
    return text;
}

bool isFolder(const QByteArray &path, const dirent *entry)
{
    // Some file systems leave the type unknown, and only then is the entry itself looked up. Both
    // ways a symbolic link counts as a link, not as its target, so a link cycle cannot make the
    // walk endless.
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_DIR;
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

void walk(const QByteArray &folder, const QString &shownFolder, QStringList &found)
{
    // A folder that cannot be opened adds nothing, and the walk goes on with its siblings.
    DIR *directory = ::opendir(folder.constData());
    if (!directory)
        return;
    while (const dirent *entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        const QString shownPath = shownFolder + u'/' + shown(name);
        if (!isValidUtf8(name))
            found.append(shownPath);
        // Entered whether or not its own name is valid, since deeper names are judged separately.
        if (isFolder(path, entry))
            walk(path, shownPath, found);
    }
    ::closedir(directory);
}

} // namespace

QStringList below(const QString &root)
{
    QStringList found;
    QString shownRoot = root;
    // Walked paths are joined with "/", so a trailing one would be doubled; the size check keeps
    // the root folder "/" from becoming empty.
    while (shownRoot.size() > 1 && shownRoot.endsWith(u'/'))
        shownRoot.chop(1);
    walk(QFile::encodeName(shownRoot), shownRoot, found);
    return found;
}

} // namespace UndecodableNames

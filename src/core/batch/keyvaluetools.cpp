/*
 * Splits a path into the parts of a list entry by the positions of its last "/" and last "."
 * alone, without looking at the disk.
 */
#include "keyvaluetools.h"

namespace {

// A trailing separator names the same item ("/data/x.y/" is the folder x.y).
QString withoutTrailingSeparator(const QString &path)
{
    QString trimmed = path;
    // The size test keeps the root "/" from being trimmed to an empty text.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed;
}

} // namespace

namespace BatchPath {

QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString withoutExtension(const QString &path)
{
    // Without a slash lastIndexOf gives -1, so the name starts at 0. A dot before the name belongs
    // to a folder: "/a.b/c" comes back unchanged.
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < nameStart ? path : path.left(dot);
}

} // namespace BatchPath

KeyValueTools KeyValueTools::fromPath(const QString &path, const QString &outputFolder)
{
    const QString item = withoutTrailingSeparator(path);
    const qsizetype slash = item.lastIndexOf(QLatin1Char('/'));
    KeyValueTools entry;
    entry.names = item.mid(slash + 1);
    entry.intURL = item;
    entry.outURl = outputFolder;
    // "x.srt" gives an empty folder and "/a/x.srt" gives "/a"; "/x.srt" needs its own case, as
    // left(0) would lose the root.
    entry.dic = slash < 0 ? QString() : (slash == 0 ? QStringLiteral("/") : item.left(slash));
    entry.suffix = BatchPath::extensionOf(entry.names);
    return entry;
}

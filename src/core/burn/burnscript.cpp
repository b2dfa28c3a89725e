/*
 * Gets the two inputs a burn takes from a document: its ASS script, made by the ordinary file
 * writer, and the fonts folder beside its file.
 */
#include "burnscript.h"

#include "formats/subtitlefile.h"

#include <QDir>
#include <QFileInfo>

QByteArray BurnScript::assScriptOf(const SubtitleData &data)
{
    // UTF-8 holds every character: the write cannot fail on one.
    return SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Utf8).bytes;
}

QString BurnScript::fontsFolderBeside(const QString &subtitlePath)
{
    if (subtitlePath.isEmpty())
        return {};
    const QString folder = QFileInfo(subtitlePath).absoluteDir().filePath(QStringLiteral("fonts"));
    // A plain file named "fonts" does not count.
    return QFileInfo(folder).isDir() ? folder : QString();
}

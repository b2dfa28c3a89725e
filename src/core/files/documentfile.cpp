/*
 * Builds the record of where a document lives and how it is saved, using only the path and the
 * character set name, without opening the file. Reading a file goes through DocumentFile::read,
 * which has saveEncodingForCharset pick the encoding for later saves.
 */
#include "documentfile.h"

#include <QFileInfo>

DocumentFile DocumentFile::read(const QString &path, SubtitleFormat format,
                                const QString &charsetName)
{
    DocumentFile file;
    file.path = QFileInfo(path).absoluteFilePath();
    file.format = format;
    file.charsetName = charsetName;
    file.saveEncoding = saveEncodingForCharset(charsetName);
    return file;
}

// A path wins over untitledName, so an old untitled name no longer shows once a path is set.
QString DocumentFile::displayName() const
{
    if (!path.isEmpty())
        return QFileInfo(path).fileName();
    return untitledName.isEmpty() ? QStringLiteral("未命名") : untitledName;
}

OutputEncoding saveEncodingForCharset(QStringView charsetName)
{
    // Upper case makes the tests ignore case: "utf-16le" becomes "UTF-16LE" and matches the UTF-16
    // prefix.
    const QString name = charsetName.toString().toUpper();
    if (name == u"GB18030")
        return OutputEncoding::Gb18030;
    if (name == u"GBK" || name == u"GB2312")
        return OutputEncoding::Gbk;
    if (name == u"BIG5")
        return OutputEncoding::Big5;
    if (name.startsWith(u"UTF-16"))
        return OutputEncoding::Utf16;
    return OutputEncoding::Utf8;
}

/*
 * Reads a file into decoded text and writes text back as UTF-8 for batch work. Each failure to
 * read sets its own reason, tested in order: missing, unreadable, undecodable.
 */
#include "batchfileio.h"

#include "formats/textdecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace BatchFileIO {

std::optional<QString> readText(const QString &path, QString *reason)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *reason = QStringLiteral("文件不存在");
        return std::nullopt;
    }
    QFile file(path);
    // A folder passes the existence test above and is turned away here as unreadable.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("无法读取");
        return std::nullopt;
    }
    DecodedText decoded = decodeSubtitleBytes(file.readAll());
    if (!decoded.ok) {
        *reason = QStringLiteral("无法解码");
        return std::nullopt;
    }
    return std::move(decoded.text);
}

bool writeUtf8(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A short write is cancelled, so the existing target keeps its content.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace BatchFileIO

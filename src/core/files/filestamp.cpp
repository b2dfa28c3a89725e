/*
 * Takes a snapshot of a file's size, time and identity with stat, and words the difference between
 * two snapshots.
 */
#include "filestamp.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

FileStamp FileStamp::of(const QString &path)
{
    struct stat status;
    // An empty path and any failure of stat give the same stamp, one with exists false.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            quint64(status.st_dev), quint64(status.st_ino)};
}

QString FileStamp::changeSince(const FileStamp &before) const
{
    // A file that was absent before and exists now is not reported.
    if (*this == before || !before.exists)
        return {};
    if (!exists)
        return QStringLiteral("文件已被删除或移走。");
    // Nanoseconds become milliseconds for Qt, so 5000000000 becomes 5000.
    const QString when =
        QDateTime::fromMSecsSinceEpoch(modifiedNs / 1000000).toString(QStringLiteral("HH:mm:ss"));
    if (size != before.size) {
        return QStringLiteral("文件在 %1 被其他程序修改过（大小从 %2 字节变为 %3 字节）。")
            .arg(when)
            .arg(before.size)
            .arg(size);
    }
    return QStringLiteral("文件在 %1 被其他程序修改过。").arg(when);
}

#pragma once

#include <QString>

// What a file on disk looks like from outside: enough to tell that another
// program wrote, replaced or removed it since it was last looked at.
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time, nanoseconds since the epoch
    quint64 device = 0;
    quint64 inode = 0;

    static FileStamp of(const QString &path);

    // What changed from |before| to this stamp, in words ("被其他程序修改过……",
    // "已被删除或移走"); empty when nothing did.
    QString changeSince(const FileStamp &before) const;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/statvfs.h>

// A tmpfs of a few kilobytes mounted over a folder for the life of the object, for
// tests of writes onto a full disk. Only a process that may mount (root, as in CI)
// gets one: elsewhere mounted() is false and the test reports itself skipped.
class SmallDisk
{
public:
    // Mounts over |folder| (made when missing), or over a new temporary folder.
    explicit SmallDisk(qint64 kib = 64, const QString &folder = QString())
        : m_path(folder.isEmpty() ? m_temporary.path() : folder)
    {
        QDir().mkpath(m_path);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0777";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }

    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }

    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + u'/' + name; }

    // Fills the disk with a file of its own until about |bytes| stay free.
    bool leaveFree(qint64 bytes)
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        const QByteArray block(4096, 'f');
        while (freeBytes() > bytes) {
            if (filler.write(block) != block.size() || !filler.flush())
                break;
        }
        return freeBytes() <= bytes;
    }

    qint64 freeBytes() const
    {
        struct statvfs status;
        if (::statvfs(QFile::encodeName(m_path).constData(), &status) != 0)
            return -1;
        return qint64(status.f_bavail) * qint64(status.f_frsize);
    }

private:
    QTemporaryDir m_temporary;
    QString m_path;
    bool m_mounted = false;
};

#define SKIP_WITHOUT_SMALL_DISK(disk)                                                              \
    if (!(disk).mounted())                                                                         \
    GTEST_SKIP() << "a tmpfs can be mounted only as root"

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder holding |name| that its user cannot write, for the life of the object:
// its mode is taken away, or, for root whom modes do not stop, it is a tmpfs
// mounted read-only. made() is false where neither can be done.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder(const QString &folder, const QString &name, const QByteArray &bytes)
        : m_path(folder)
    {
        QDir().mkpath(m_path);
        const QByteArray path = QFile::encodeName(m_path);
        if (::geteuid() == 0) {
            m_mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") == 0;
            if (!m_mounted)
                return;
        }
        QFile file(m_path + u'/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
        file.close();
        m_made = m_mounted ? ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                                     "size=64k") == 0
                           : ::chmod(path.constData(), 0555) == 0;
    }

    ~ReadOnlyFolder()
    {
        const QByteArray path = QFile::encodeName(m_path);
        if (m_mounted)
            ::umount2(path.constData(), MNT_DETACH);
        else
            ::chmod(path.constData(), 0755);
    }

    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool made() const { return m_made; }

private:
    QString m_path;
    bool m_mounted = false;
    bool m_made = false;
};

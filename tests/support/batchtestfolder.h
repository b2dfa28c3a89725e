#pragma once

#include "batch/keyvaluetools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

// A fresh temporary folder for one test, with the few file helpers the batch
// tests need. Paths are relative to the folder unless they start with "/".
class BatchTestFolder
{
public:
    QString path(const QString &relative = QString()) const
    {
        if (relative.startsWith(QLatin1Char('/')))
            return relative;
        return relative.isEmpty() ? m_dir.path() : m_dir.path() + QLatin1Char('/') + relative;
    }

    // Writes |bytes| to |relative|, making missing folders; returns the full path.
    QString write(const QString &relative, const QByteArray &bytes) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return full;
    }

    QString makeFolder(const QString &relative) const
    {
        QDir().mkpath(path(relative));
        return path(relative);
    }

    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }

    // The names in |relative| (a folder), sorted.
    QStringList names(const QString &relative = QString()) const
    {
        return QDir(path(relative))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // One entry per path (relative to this folder), all with |outputFolder|.
    QList<KeyValueTools> entries(const QStringList &relatives, const QString &outputFolder) const
    {
        QList<KeyValueTools> list;
        for (const QString &relative : relatives)
            list.append(KeyValueTools::fromPath(path(relative), outputFolder));
        return list;
    }

    // Creates an empty file named |rawName| (bytes that need not be UTF-8, which
    // no QString path can name) in the folder |relative|.
    bool writeUndecodable(const QString &relative, const char *rawName)
    {
        const QByteArray raw = QFile::encodeName(path(relative)) + '/' + rawName;
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || ::close(fd) != 0)
            return false;
        m_undecodable.append(raw);
        return true;
    }

    ~BatchTestFolder()
    {
        for (const QByteArray &raw : m_undecodable)
            ::unlink(raw.constData());
    }

private:
    QTemporaryDir m_dir;
    QList<QByteArray> m_undecodable;
};

#include "filemove.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace FileMove {

QString reasonOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("文件夹不可写入");
    case EROFS:
        return QStringLiteral("文件夹不可写入（文件系统只读）");
    case EEXIST:
        return QStringLiteral("目标已存在");
    case ENOENT:
        return QStringLiteral("文件不存在");
    case EXDEV:
        return QStringLiteral("不在同一文件系统");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

namespace {

bool failWith(int error, int *errorOut)
{
    if (errorOut)
        *errorOut = error;
    return false;
}

} // namespace

bool moveWithoutReplacing(const QString &from, const QString &to, int *error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef Q_OS_LINUX
    // Atomic: the kernel refuses when the target exists, with no window between a
    // check and the rename.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return failWith(errno, error);
        // The file system cannot do that atomically; check first instead.
#endif
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return failWith(EEXIST, error);
    if (std::rename(source.constData(), target.constData()) == 0)
        return true;
    return failWith(errno, error);
}

} // namespace FileMove

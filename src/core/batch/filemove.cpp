#include "filemove.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace FileMove {

bool moveWithoutReplacing(const QString &from, const QString &to)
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
        return false;
        // The file system cannot do that atomically; check first instead.
#endif
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return false;
    return std::rename(source.constData(), target.constData()) == 0;
}

} // namespace FileMove

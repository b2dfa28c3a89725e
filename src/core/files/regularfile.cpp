/*
 * Tells whether a path leads to a regular file and reads it whole, with a reason in words when it
 * does not. inputProblem() asks by path, without opening anything; read() opens first and asks the
 * descriptor, so the file it checked is the very one it reads. Both share readReason() for errno
 * values and notRegularReason() for file types.
 */
#include "regularfile.h"

#include "safefilewrite.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {

// SafeFileWrite::reasonFor() words these three for writing (a missing folder, no write
// permission), so reading needs its own.
QString readReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("文件不存在");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读取权限");
    default:
        return SafeFileWrite::reasonFor(error);
    }
}

} // namespace

QString notRegularReason(unsigned mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("这是文件夹，不是文件");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("这是设备，不是普通文件");
    if (S_ISFIFO(mode))
        return QStringLiteral("这是管道（FIFO），不是普通文件");
    return QStringLiteral("不是普通文件");
}

std::optional<QString> inputProblem(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return readReason(errno);
    if (!S_ISREG(status.st_mode))
        return notRegularReason(status.st_mode);
    return std::nullopt;
}

std::optional<QByteArray> read(const QString &path, QString *error)
{
    // Opened without blocking, so that a FIFO cannot hold the program up; what it
    // is is then asked of the open file itself.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        *error = readReason(errno);
        return std::nullopt;
    }
    QFile file;
    file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        *error = readReason(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = notRegularReason(status.st_mode);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() returns what it got before an error, so without this check a cut-off file would
    // pass as whole.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("读取出错：%1").arg(file.errorString());
        return std::nullopt;
    }
    return bytes;
}

} // namespace RegularFile

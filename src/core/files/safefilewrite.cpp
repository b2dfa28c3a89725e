#include "safefilewrite.h"

#include "linkfollowing.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFileWrite {
namespace {

// Writes to a file descriptor, every byte or a failure that names its reason.
class DescriptorDevice : public QIODevice
{
public:
    DescriptorDevice(int descriptor, bool owned) : m_descriptor(descriptor), m_owned(owned)
    {
        // Unbuffered, so each write reaches the descriptor at once and no bytes are left in a Qt
        // buffer when commit syncs.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    ~DescriptorDevice() override { closeDescriptor(); }

    // A borrowed descriptor may be a pipe, so it is treated as having no position; an owned one is
    // the temporary file.
    bool isSequential() const override { return !m_owned; }
    int descriptor() const { return m_descriptor; }
    int failure() const { return m_failure; }

    // Closes the descriptor; a deferred write error (NFS, quotas) shows up here.
    bool closeDescriptor()
    {
        // A borrowed descriptor is left open, and closing twice does nothing.
        if (!m_owned || m_descriptor < 0)
            return true;
        const int result = ::close(m_descriptor);
        // Forgotten before the result is looked at, because a descriptor must not be closed again
        // even when close reports an error.
        m_descriptor = -1;
        if (result != 0 && errno != EINTR)
            return fail(errno);
        return true;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 size) override
    {
        // After one failure all later writes are refused, so the file cannot go on with a gap in
        // it and the first reason is kept.
        if (m_failure || m_descriptor < 0)
            return -1;
        for (qint64 done = 0; done < size;) {
            // The system may take fewer bytes than offered: if 4 of 10 are written, the next round
            // offers 6 starting at data + 4.
            const ssize_t written = ::write(m_descriptor, data + done, size_t(size - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                // A result of zero sets no errno, so it is reported as a full disk.
                fail(written < 0 ? errno : ENOSPC);
                return -1;
            }
            done += written;
        }
        startWriteBack(size);
        return size;
    }

private:
    bool fail(int error)
    {
        m_failure = error;
        setErrorString(reasonFor(error));
        return false;
    }

    // Lets the kernel write out what was written so far while more is made, so that
    // the final sync waits for less.
    void startWriteBack(qint64 size)
    {
#if defined(Q_OS_LINUX)
        m_unsynced += size;
        // Runs after each 1048576 bytes or more: three writes of 400000 make 1200000, which starts
        // it and resets the count. It only starts the writing and promises nothing about what is
        // on disk, so commit still needs fsync.
        if (m_owned && m_unsynced >= (qint64(1) << 20)) {
            ::sync_file_range(m_descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
            m_unsynced = 0;
        }
#else
        Q_UNUSED(size);
#endif
    }

    int m_descriptor;
    bool m_owned;
    int m_failure = 0;
    qint64 m_unsynced = 0;
};

// Read from /proc because umask() can report the mask only by changing it, which would affect
// other threads. The value is read once and kept.
mode_t processUmask()
{
    static const mode_t mask = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                // The digits are octal: "Umask: 0022" gives 022, and a new file then gets 0666
                // less 022, which is 0644.
                if (line.startsWith("Umask:"))
                    return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
            }
        }
        // Used when the status file cannot be opened or has no such line.
        return mode_t(022);
    }();
    return mask;
}

// Why a file could not be made in |folder|: where the folder is what refuses, it is
// named, since the file itself may well be writable.
QString folderReason(int error, const QString &folder)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入文件夹“%1”的权限").arg(folder);
    case ENOENT:
        return QStringLiteral("文件夹“%1”不存在").arg(folder);
    default:
        return reasonFor(error);
    }
}

// Why the new file could not take the target's name in |folder|. In a folder with
// the sticky bit (such as /tmp) only a file's owner may replace it.
QString renameReason(int error, const QString &folder)
{
    struct stat status;
    const bool sticky =
        ::stat(QFile::encodeName(folder).constData(), &status) == 0 && (status.st_mode & S_ISVTX);
    if (sticky && (error == EACCES || error == EPERM))
        return QStringLiteral("文件夹“%1”设有粘滞位：只有文件的所有者才能替换其中的文件")
            .arg(folder);
    return folderReason(error, folder);
}

} // namespace

// Worded for writing, where the file itself need not exist, so ENOENT is taken to mean the folder.
QString reasonFor(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘空间不足");
    case EDQUOT:
        return QStringLiteral("超出磁盘配额");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case EROFS:
        return QStringLiteral("磁盘是只读的");
    case ENOENT:
        return QStringLiteral("文件夹不存在");
    case ENOTDIR:
        return QStringLiteral("路径中有一项不是文件夹");
    case EISDIR:
        return QStringLiteral("这是文件夹，不是文件");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    case EFBIG:
        return QStringLiteral("文件太大");
    case EIO:
        return QStringLiteral("磁盘读写出错");
    case ELOOP:
        return QStringLiteral("符号链接层数太多");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("打开的文件太多");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("文件正被占用");
    default:
        return QStringLiteral("系统错误 %1（%2）")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

Writer::Writer(const QString &path) : m_path(path) {}

Writer::~Writer()
{
    // After a successful commit there is nothing left to cancel, so the new file stays.
    cancel();
}

bool Writer::fail(int error)
{
    return fail(reasonFor(error));
}

// Always returns false, so callers can return its result directly. The reason outlives the cancel.
bool Writer::fail(const QString &reason)
{
    m_error = reason;
    cancel();
    return false;
}

// Decides which path is replaced, and refuses what must not be.
bool Writer::checkTarget()
{
    const LinkFollowing::Resolved resolved = LinkFollowing::resolve(m_path);
    if (!resolved.refusal.isEmpty())
        return fail(resolved.refusal);
    m_target = QFile::encodeName(resolved.path);
    struct stat status;
    if (::lstat(m_target.constData(), &status) != 0)
        return errno == ENOENT || fail(errno);
    if (!S_ISREG(status.st_mode))
        return fail(RegularFile::notRegularReason(status.st_mode));
    if (::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        return fail(errno);
    m_replacesFile = true;
    m_uid = status.st_uid;
    m_gid = status.st_gid;
    m_mode = status.st_mode & 07777;
    return true;
}

bool Writer::open()
{
    cancel();
    m_error.clear();
    m_replacesFile = false;
    if (!checkTarget())
        return false;
    const QFileInfo target(QFile::decodeName(m_target));
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") +
                                           target.fileName() + QStringLiteral(".XXXXXX"));
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        return fail(folderReason(error, target.absolutePath()));
    }
    m_tempPath = pattern;
    m_device = std::make_unique<DescriptorDevice>(descriptor, true);
    return true;
}

QIODevice &Writer::device()
{
    // Valid only between a successful open and the next commit or cancel.
    Q_ASSERT(m_device);
    return *m_device;
}

// The replaced file's owner, group and mode, as far as this process may give them.
bool Writer::keepOwnership()
{
    // The cast holds because open is the only place that fills m_device, always with a
    // DescriptorDevice.
    const int descriptor = static_cast<DescriptorDevice &>(*m_device).descriptor();
    // Giving a file to another owner normally needs privileges. If that is refused, the uid of -1
    // leaves the owner alone and only the group is tried.
    if (m_replacesFile && ::fchown(descriptor, m_uid, m_gid) != 0)
        (void)::fchown(descriptor, uid_t(-1), m_gid); // a group the user belongs to
    // After fchown, which clears set-id bits: the mode goes on last.
    const mode_t mode = m_fileMode ? *m_fileMode : m_replacesFile ? m_mode : 0666 & ~processUmask();
    return ::fchmod(descriptor, mode) == 0 || fail(errno);
}

bool Writer::commit()
{
    if (!m_device)
        return fail(m_error.isEmpty() ? QStringLiteral("文件没有打开") : m_error);
    auto &device = static_cast<DescriptorDevice &>(*m_device);
    if (device.failure())
        return fail(device.failure());
    if (!keepOwnership())
        return false;
    if (::fsync(device.descriptor()) != 0)
        return fail(errno);
    if (!device.closeDescriptor())
        return fail(device.failure());
    if (::rename(m_tempPath.constData(), m_target.constData()) != 0) {
        const int error = errno;
        return fail(renameReason(error, QFileInfo(QFile::decodeName(m_target)).absolutePath()));
    }
    m_tempPath.clear();
    m_device.reset();
    return true;
}

void Writer::cancel()
{
    // Destroying the device closes the descriptor before the file is unlinked. With nothing open
    // this does nothing, so it may be called at any time.
    m_device.reset();
    if (!m_tempPath.isEmpty())
        ::unlink(m_tempPath.constData());
    m_tempPath.clear();
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    Writer writer(path);
    // A failed write is named by commit(), which then leaves the target as it was.
    if (writer.open()) {
        writer.device().write(bytes);
        if (writer.commit())
            return true;
    }
    *error = writer.error();
    return false;
}

std::unique_ptr<QIODevice> standardOutput()
{
    // Marked as not owned, so destroying the device leaves the program's standard output open.
    return std::make_unique<DescriptorDevice>(STDOUT_FILENO, false);
}

} // namespace SafeFileWrite

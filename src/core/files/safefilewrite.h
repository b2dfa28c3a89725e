#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

// Writing a file so that a failure never costs the user the file that was there.
// Everything goes to a new file beside the target, every write and the final sync
// are checked, and only then does the new file take the target's name, keeping the
// owner, group and mode of the file it replaces. The target is never a device, a
// FIFO or a folder: such a path is refused before anything is written. A path that
// names a symbolic link writes the file the link points to, and the link stays; a
// link that the kernel would not follow either (linkfollowing.h) is refused.
namespace SafeFileWrite {

// Why a system call failed with |error| (an errno value), in words:
// "磁盘空间不足", "没有写入权限"...
QString reasonFor(int error);

// A file being written: open(), write to device(), then commit() or let it go.
// Until commit() succeeds the target is as it was; a writer destroyed without a
// commit removes what it wrote.
class Writer
{
public:
    explicit Writer(const QString &path);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // Gives the written file the mode |mode|, whether it is new or replaces one;
    // otherwise a new file gets 0666 less the umask and a replaced one keeps its own.
    void setFileMode(unsigned mode) { m_fileMode = mode; }

    // False with error() set when the target may not be written or the new file
    // cannot be made.
    bool open();
    QIODevice &device();
    // The new file's own path while it is open, for a writer that must write it by
    // name (an encoder library); commit() and cancel() treat it as written through
    // device().
    QString temporaryPath() const { return QFile::decodeName(m_tempPath); }
    // Puts the written file in place of the target; false with error() set when a
    // write, the sync or the rename failed, the target then being untouched.
    bool commit();
    void cancel();

    // The reason of the last failure, in words.
    QString error() const { return m_error; }

private:
    bool fail(int error);
    bool fail(const QString &reason);
    bool checkTarget();
    bool keepOwnership();

    QString m_path;
    QByteArray m_target; // the path that is replaced, in local encoding
    QByteArray m_tempPath;
    std::optional<unsigned> m_fileMode;
    bool m_replacesFile = false;
    unsigned m_uid = 0, m_gid = 0, m_mode = 0; // of the replaced file
    std::unique_ptr<QIODevice> m_device;
    QString m_error;
};

// Writes |bytes| to |path| through a Writer; false with |error| set on failure.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error);

// A device writing to standard output, failing with a reason in words.
std::unique_ptr<QIODevice> standardOutput();

} // namespace SafeFileWrite

/*
 * Checks that writing a file either puts the whole new content in place or leaves the old file and
 * its folder as they were, with a reason the user can read. The tests prepare a file, link, device
 * or folder, write to it, and then look at its status, its bytes and the folder's listing, where a
 * forgotten temporary would show. Device nodes, other users' files and acting as another user need
 * root, and those tests skip themselves without it.
 */
#include "files/regularfile.h"
#include "files/safefilewrite.h"

#include "support/smalldisk.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// lstat does not follow links, so a link that was replaced by a regular file shows as a new mode
// and inode.
struct stat statusOf(const QString &path)
{
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// System brings in FIFOs, device nodes and broken links, Hidden the names that start with a dot;
// without them a leftover could go unnoticed.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

TEST(SafeFileWrite, reasonsAreWords)
{
    EXPECT_EQ(SafeFileWrite::reasonFor(ENOSPC), u"磁盘空间不足");
    EXPECT_EQ(SafeFileWrite::reasonFor(EACCES), u"没有写入权限");
    EXPECT_EQ(SafeFileWrite::reasonFor(EPERM), u"没有写入权限");
    EXPECT_EQ(SafeFileWrite::reasonFor(EROFS), u"磁盘是只读的");
    EXPECT_EQ(SafeFileWrite::reasonFor(EDQUOT), u"超出磁盘配额");
    EXPECT_EQ(SafeFileWrite::reasonFor(ENOENT), u"文件夹不存在");
}

class SafeFileWriteFullDisk : public testing::TestWithParam<qint64>
{
};

// With a few kilobytes free, or none, the old file stays byte for byte and the
// failure says why; nothing is left behind.
TEST_P(SafeFileWriteFullDisk, leavesTheOldFileAndSaysWhy)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString path = disk.filePath(u"film.srt"_qs);
    const QByteArray old(5000, 'o');
    ASSERT_TRUE(writeBytes(path, old));
    // The old file has to be there before the disk is filled. The new content needs 20000 bytes,
    // more than either 8192 or 0, so the write must fail in both runs.
    ASSERT_TRUE(disk.leaveFree(GetParam()));

    QString error;
    EXPECT_FALSE(SafeFileWrite::writeFile(path, QByteArray(20000, 'n'), &error));
    EXPECT_EQ(error, u"磁盘空间不足");
    EXPECT_EQ(readFileBytes(path), old);
    // A temporary left by the failed write would be a third name here.
    EXPECT_EQ(filesIn(disk.path()), (QStringList{u".filler"_qs, u"film.srt"_qs}));
}

INSTANTIATE_TEST_SUITE_P(FreeBytes, SafeFileWriteFullDisk, testing::Values(8192, 0));

struct NotRegularCase
{
    const char *name;
    // Creates the object at the path; false ends the test before anything is written.
    std::function<bool(const QString &path)> make;
    bool needsRoot;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const NotRegularCase &c, std::ostream *os)
{
    *os << c.name;
}

class SafeFileWriteRefuses : public testing::TestWithParam<NotRegularCase>
{
};

// A device or FIFO (or a link to one) is never replaced by a regular file, and a
// folder is no file either.
TEST_P(SafeFileWriteRefuses, whatIsNotARegularFile)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    QTemporaryDir folder;
    const QString path = folder.filePath(u"out.srt"_qs);
    ASSERT_TRUE(GetParam().make(path));
    // For link_to_fifo this is the status of the link itself, not of the FIFO.
    const struct stat before = statusOf(path);

    QString error;
    EXPECT_FALSE(SafeFileWrite::writeFile(path, "1\r\n", &error));
    // A folder is refused in words of its own, hence the two alternatives.
    EXPECT_TRUE(error.contains(u"不是普通文件") || error.contains(u"文件夹"))
        << error.toStdString();
    // The mode includes the file type. A regular file renamed over the path would change both the
    // mode and the inode.
    EXPECT_EQ(statusOf(path).st_mode, before.st_mode);
    EXPECT_EQ(statusOf(path).st_ino, before.st_ino);
    QString readError;
    EXPECT_FALSE(RegularFile::read(path, &readError)); // without blocking on a FIFO
    EXPECT_FALSE(readError.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeFileWriteRefuses,
    testing::Values(
        NotRegularCase{"fifo",
                       [](const QString &path) {
                           return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
                       },
                       false},
        NotRegularCase{"device",
                       [](const QString &path) {
                           return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666,
                                          makedev(1, 3)) == 0; // as /dev/null
                       },
                       true},
        NotRegularCase{"folder", [](const QString &path) { return QDir().mkdir(path); }, false},
        NotRegularCase{"link_to_fifo",
                       [](const QString &path) {
                           // The FIFO gets a name beside the path, and the path becomes the link
                           // to it; QFile::link takes the target first.
                           const QString fifo = path + u".fifo"_qs;
                           return ::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0 &&
                                  QFile::link(fifo, path);
                       },
                       false}),
    [](const testing::TestParamInfo<NotRegularCase> &info) {
        return std::string(info.param.name);
    });

// Replacing someone else's file as root keeps it theirs, with its mode.
TEST(SafeFileWrite, keepsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir folder;
    const QString path = folder.filePath(u"theirs.srt"_qs);
    ASSERT_TRUE(writeBytes(path, "old"));
    // The ids need no accounts behind them. Owner and group differ so that mixing them up would
    // show.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 12345, 12346), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    QString error;
    ASSERT_TRUE(SafeFileWrite::writeFile(path, "new", &error)) << error.toStdString();
    const struct stat after = statusOf(path);
    EXPECT_EQ(after.st_uid, 12345u);
    EXPECT_EQ(after.st_gid, 12346u);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(readFileBytes(path), "new");
}

TEST(SafeFileWrite, newFileGetsTheUsualModeOrTheOneAskedFor)
{
    QTemporaryDir folder;
    // The umask belongs to the whole process. It is fixed so that the usual 0666 becomes 0666 &
    // ~022 = 0644 wherever the test runs, and is put back after the writes.
    const mode_t mask = ::umask(022);
    QString error;
    ASSERT_TRUE(SafeFileWrite::writeFile(folder.filePath(u"a.srt"_qs), "a", &error));
    SafeFileWrite::Writer secret(folder.filePath(u"b.srt"_qs));
    // Set before open; the mode asked for must come out as 0600 and not as the usual 0644.
    secret.setFileMode(0600);
    ASSERT_TRUE(secret.open());
    secret.device().write("b");
    ASSERT_TRUE(secret.commit());
    ::umask(mask);
    EXPECT_EQ(statusOf(folder.filePath(u"a.srt"_qs)).st_mode & 07777, 0644u);
    EXPECT_EQ(statusOf(folder.filePath(u"b.srt"_qs)).st_mode & 07777, 0600u);
}

// A link of the user's own is written through: the file it points to gets the
// text, the link stays.
TEST(SafeFileWrite, ownLinksAreWrittenThrough)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(u"target.srt"_qs);
    const QString link = folder.filePath(u"link.srt"_qs);
    ASSERT_TRUE(writeBytes(target, "target"));
    ASSERT_TRUE(QFile::link(target, link));
    QString error;

    ASSERT_TRUE(SafeFileWrite::writeFile(link, "followed", &error));
    // Renaming a new file over the link's own path would make it a regular file and leave the
    // target with its old text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFileBytes(target), "followed");
}

namespace {

// The usual Linux id of this user, used here for the group as well.
constexpr uid_t nobody = 65534;

// This process acts as the user nobody while the object lives, for folders that
// root could write anyway; root's rights come back afterwards.
class ActingAsNobody
{
public:
    // The group goes first, because once the effective user is nobody the process may no longer
    // change its group. The destructor takes the user back first for the same reason.
    ActingAsNobody() : m_acting(::setegid(nobody) == 0 && ::seteuid(nobody) == 0) {}
    ~ActingAsNobody()
    {
        (void)::seteuid(0);
        (void)::setegid(0);
    }
    // A copy would give root's rights back at its own end, while the original still says it is
    // acting.
    ActingAsNobody(const ActingAsNobody &) = delete;
    ActingAsNobody &operator=(const ActingAsNobody &) = delete;
    bool acting() const { return m_acting; }

private:
    bool m_acting;
};

struct PermissionCase
{
    const char *name;
    mode_t folderMode;
    bool fileExists;
    mode_t fileMode; // of a file of root's
    const char *reason;
    // Checked both ways: when false, the message must not contain the folder's path.
    bool namesTheFolder;
};

void PrintTo(const PermissionCase &c, std::ostream *os)
{
    *os << c.name;
}

class SafeFileWritePermissions : public testing::TestWithParam<PermissionCase>
{
};

} // namespace

// Refused writes say what refuses: the folder, named, when it is the folder.
TEST_P(SafeFileWritePermissions, sayWhetherTheFolderOrTheFileRefuses)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const PermissionCase &c = GetParam();
    QTemporaryDir root;
    // QTemporaryDir makes a folder that only its owner may enter. Without this, nobody would be
    // stopped here and never reach the folder under test.
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString folder = root.filePath(u"folder"_qs);
    ASSERT_TRUE(QDir().mkdir(folder));
    // A separate chmod gives the exact mode, sticky bit included, whatever the umask is.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
    const QString path = folder + u"/film.srt"_qs;
    if (c.fileExists) {
        ASSERT_TRUE(writeBytes(path, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
    }
    const QStringList before = filesIn(folder);

    QString error;
    bool written = false;
    {
        // The block ends the acting before the checks, which list and read with root's rights
        // again. A failed ASSERT also leaves through the destructor.
        ActingAsNobody nobodyNow;
        ASSERT_TRUE(nobodyNow.acting());
        written = SafeFileWrite::writeFile(path, "new", &error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    EXPECT_EQ(error.contains(folder), c.namesTheFolder) << error.toStdString();
    EXPECT_EQ(filesIn(folder), before);
    if (c.fileExists)
        EXPECT_EQ(readFileBytes(path), "old");
}

// Replacing a file by renaming needs write permission on its folder, so in root's 0755 folder even
// a 0666 file is out of nobody's reach. A 01777 folder lets nobody create files, but its sticky
// bit forbids replacing one that root owns. In the 0777 folder only the file's own mode, 0644,
// stands in the way, so the folder is not named.
INSTANTIATE_TEST_SUITE_P(Cases, SafeFileWritePermissions,
                         testing::Values(PermissionCase{"writable_file_in_a_folder_not_writable",
                                                        0755, true, 0666, "没有写入文件夹", true},
                                         PermissionCase{"new_file_in_a_folder_not_writable", 0755,
                                                        false, 0, "没有写入文件夹", true},
                                         PermissionCase{"someone_elses_file_in_a_sticky_folder",
                                                        01777, true, 0666, "粘滞位", true},
                                         PermissionCase{"file_not_writable", 0777, true, 0644,
                                                        "没有写入权限", false}),
                         [](const testing::TestParamInfo<PermissionCase> &info) {
                             return std::string(info.param.name);
                         });

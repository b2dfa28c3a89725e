/*
 * Checks that comparing two stamps of a path tells whether the file was changed, replaced or
 * removed in between. The fixture writes a five-byte file, gives it a fixed time and takes the
 * stamp the tests start from. An empty string from changeSince means no change to report, anything
 * else is a message for the user.
 */
#include "files/filestamp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sets the file's modification time to |seconds| after the epoch.
bool setModified(const QString &path, qint64 seconds)
{
    const struct timespec times[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

class FileStampTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeBytes(path, "12345"));
        ASSERT_TRUE(setModified(path, 1'700'000'000));
        // Taken last: a stamp from before setModified would make the untouched file look changed.
        before = FileStamp::of(path);
    }

    // Must stay above path, whose initialiser uses it.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"a.srt"_qs);
    FileStamp before;
};

TEST_F(FileStampTest, describesTheFileAsItIs)
{
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(before.size, 5);
    EXPECT_EQ(before.modifiedNs, 1'700'000'000LL * 1'000'000'000);
    EXPECT_NE(before.inode, 0u);
    EXPECT_EQ(FileStamp::of(path), before);
    EXPECT_EQ(FileStamp::of(path).changeSince(before), QString());
}

TEST_F(FileStampTest, noFileHasAnEmptyStamp)
{
    for (const QString &none : {QString(), folder.filePath(u"none.srt"_qs)}) {
        EXPECT_EQ(FileStamp::of(none), FileStamp()) << none.toStdString();
        // A file that was not there before has nothing to have changed from.
        EXPECT_EQ(before.changeSince(FileStamp::of(none)), QString());
    }
}

TEST_F(FileStampTest, aRemovedFileIsSaidToBeGone)
{
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(FileStamp::of(path).changeSince(before), u"文件已被删除或移走。"_qs);
}

TEST_F(FileStampTest, aNewSizeIsNamed)
{
    ASSERT_TRUE(writeBytes(path, "1234567"));
    const QString change = FileStamp::of(path).changeSince(before);
    EXPECT_TRUE(change.contains(u"被其他程序修改过（大小从 5 字节变为 7 字节）"))
        << change.toStdString();
}

// The same size written again, or another file renamed over it with the very same
// size and time, is a change all the same.
TEST_F(FileStampTest, sameSizeRewrittenOrReplacedIsAChange)
{
    ASSERT_TRUE(writeBytes(path, "54321"));
    // The size is still 5, so a time 100 seconds later makes the stamps differ however fast the
    // test runs.
    ASSERT_TRUE(setModified(path, 1'700'000'100));
    EXPECT_TRUE(FileStamp::of(path).changeSince(before).contains(u"被其他程序修改过。"));

    // Written while the old file still exists, so the two cannot share an inode number; after a
    // removal the filesystem could hand out the same one again.
    const QString other = folder.filePath(u"b.srt"_qs);
    ASSERT_TRUE(writeBytes(other, "12345"));
    ASSERT_TRUE(setModified(other, 1'700'000'000));
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    const FileStamp replaced = FileStamp::of(path);
    EXPECT_EQ(replaced.size, before.size);
    EXPECT_EQ(replaced.modifiedNs, before.modifiedNs);
    EXPECT_FALSE(replaced.changeSince(before).isEmpty());
}

} // namespace

/*
 * Checks that only regular files are accepted as input, that a refusal is explained in words, and
 * that accepted content comes back byte for byte.
 */
#include "files/regularfile.h"
#include "files/safefilewrite.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RegularFile, inputsMustBeRegularFiles)
{
    QTemporaryDir folder;
    EXPECT_EQ(RegularFile::inputProblem(folder.filePath(u"none.srt"_qs)), u"文件不存在"_qs);
    // Reading this would never reach an end, so it has to be refused by its type.
    EXPECT_TRUE(RegularFile::inputProblem(u"/dev/zero"_qs)->contains(u"设备"));
    EXPECT_TRUE(RegularFile::inputProblem(folder.path())->contains(u"文件夹"));
    const QString file = folder.filePath(u"a.srt"_qs);
    QString error;
    ASSERT_TRUE(SafeFileWrite::writeFile(file, "a", &error));
    EXPECT_FALSE(RegularFile::inputProblem(file));
}

TEST(RegularFile, readsTheWholeFileOrSaysWhyNot)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u"b.srt"_qs);
    // The length is explicit because the text holds a NUL: 3 + 29 + 2 + 3 + 1 + 4 = 42 bytes.
    const QByteArray bytes("1\r\n00:00:01,000 --> 00:00:02,000\r\n\xe4\xb8\xad\0tail", 42);
    QString error;
    ASSERT_TRUE(SafeFileWrite::writeFile(file, bytes, &error));
    EXPECT_EQ(RegularFile::read(file, &error), bytes);
    EXPECT_FALSE(RegularFile::read(folder.filePath(u"none.srt"_qs), &error));
    EXPECT_EQ(error, u"文件不存在"_qs);
    EXPECT_FALSE(RegularFile::read(folder.path(), &error));
    EXPECT_TRUE(error.contains(u"文件夹")) << error.toStdString();
}

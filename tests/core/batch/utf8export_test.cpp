/*
 * Tests the export of text files to UTF-8 under their own names. One parameterised suite compares
 * converted fixtures byte for byte. The other tests use a fixture whose exportFiles() turns
 * relative paths into entries for exportUTF8, then check the written files, the counts and the
 * reasons for skipping. Together they pin down that one bad entry does not stop the rest and that
 * an earlier entry keeps a disputed output name.
 */
#include "batch/outputfolder.h"
#include "batch/utf8export.h"
#include "support/batchtestfolder.h"
#include "support/testenvironment.h"

#include <gtest/gtest.h>

#include <ostream>

struct LegacyCase
{
    const char *input;    // fixture in a legacy character set
    const char *expected; // the same text in UTF-8
    friend std::ostream &operator<<(std::ostream &out, const LegacyCase &c)
    {
        return out << c.input;
    }
};

class Utf8ExportOfLegacyFiles : public testing::TestWithParam<LegacyCase>
{
};

TEST_P(Utf8ExportOfLegacyFiles, WritesTheSameTextAsUtf8UnderTheSameName)
{
    BatchTestFolder folder;
    const QString input = folder.write(
        u"in/ep01.srt"_qs, readFileBytes(fixturePath(QString::fromUtf8(GetParam().input))));
    const QString output = folder.path(u"out"_qs);
    const BatchSummary summary =
        Utf8Export::exportUTF8({KeyValueTools::fromPath(input, output)}, output);
    EXPECT_EQ(summary.done, 1);
    EXPECT_EQ(folder.read(u"out/ep01.srt"_qs),
              readFileBytes(fixturePath(QString::fromUtf8(GetParam().expected))));
}

// Script is not changed here: traditional text stays traditional. The last case is UTF-8 already
// and must come through byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Utf8ExportOfLegacyFiles,
    testing::Values(LegacyCase{"batch/simplified.gbk.srt", "batch/simplified.utf8.srt"},
                    LegacyCase{"batch/traditional.big5.srt", "batch/traditional.utf8.srt"},
                    LegacyCase{"batch/simplified.utf8.srt", "batch/simplified.utf8.srt"}));

class Utf8ExportTest : public testing::Test
{
protected:
    BatchTestFolder folder;
    // Depends on folder, so the order of these two members matters.
    QString output = folder.path(u"out"_qs);

    BatchSummary exportFiles(const QStringList &relatives)
    {
        return Utf8Export::exportUTF8(folder.entries(relatives, output), output);
    }
};

TEST_F(Utf8ExportTest, DropsAByteOrderMark)
{
    folder.write(u"bom.txt"_qs, "\xEF\xBB\xBFhello");
    // The length is given because the text holds zero bytes; without it the array would end after
    // the h. FF FE marks little-endian UTF-16.
    folder.write(u"utf16.txt"_qs, QByteArray("\xFF\xFEh\0i\0", 6));
    exportFiles({u"bom.txt"_qs, u"utf16.txt"_qs});
    EXPECT_EQ(folder.read(u"out/bom.txt"_qs), "hello");
    EXPECT_EQ(folder.read(u"out/utf16.txt"_qs), "hi");
}

TEST_F(Utf8ExportTest, ASecondRunReplacesTheOutput)
{
    folder.write(u"a.srt"_qs, "first");
    exportFiles({u"a.srt"_qs});
    folder.write(u"a.srt"_qs, "second");
    exportFiles({u"a.srt"_qs});
    EXPECT_EQ(folder.read(u"out/a.srt"_qs), "second");
}

TEST_F(Utf8ExportTest, OfTwoOutputsWithOneNameTheLaterIsReportedNotWritten)
{
    folder.write(u"one/a.srt"_qs, "one");
    folder.write(u"two/a.srt"_qs, "two");
    folder.write(u"b.srt"_qs, "b");
    // Two kinds of clash get different reasons. two/a.srt is another file with a taken output
    // name, while the second b.srt is the same input listed again.
    const BatchSummary summary =
        exportFiles({u"one/a.srt"_qs, u"b.srt"_qs, u"two/a.srt"_qs, u"b.srt"_qs});
    EXPECT_EQ(folder.read(u"out/a.srt"_qs), "one");
    EXPECT_EQ(summary.done, 2);
    ASSERT_EQ(summary.skipped.size(), 2);
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"two/a.srt"_qs));
    EXPECT_EQ(summary.skipped[0].reason, u"与前面的文件输出同名"_qs);
    EXPECT_EQ(summary.skipped[1].reason, u"列表中重复"_qs);
}

TEST_F(Utf8ExportTest, AFileInTheOutputFolderIsRewrittenInPlace)
{
    folder.write(u"out/a.srt"_qs, readFileBytes(fixturePath(u"batch/simplified.gbk.srt"_qs)));
    exportFiles({u"out/a.srt"_qs});
    EXPECT_EQ(folder.read(u"out/a.srt"_qs),
              readFileBytes(fixturePath(u"batch/simplified.utf8.srt"_qs)));
    // Also shows that no temporary file is left beside the result.
    EXPECT_EQ(folder.names(u"out"_qs), QStringList{u"a.srt"_qs});
}

TEST_F(Utf8ExportTest, SkipsWhatCannotBeReadOrDecodedAndGoesOn)
{
    // The mark announces UTF-8 but the bytes after it are not valid, so the file is skipped and no
    // damaged text is written.
    folder.write(u"bad.srt"_qs,
                 QByteArray("\xEF\xBB\xBF\xFF\xFE\xFD", 6)); // UTF-8 mark, invalid bytes
    // A folder with a name like a file's, which exists but cannot be read as one.
    folder.makeFolder(u"x.y"_qs);
    folder.write(u"good.srt"_qs, "good");
    const BatchSummary summary =
        exportFiles({u"bad.srt"_qs, u"missing.srt"_qs, u"x.y"_qs, u"good.srt"_qs});
    EXPECT_EQ(folder.names(u"out"_qs), QStringList{u"good.srt"_qs});
    EXPECT_EQ(summary.done, 1);
    ASSERT_EQ(summary.skipped.size(), 3);
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"bad.srt"_qs));
    EXPECT_EQ(summary.skipped[1].path, folder.path(u"missing.srt"_qs));
}

TEST_F(Utf8ExportTest, AFailedWriteIsCounted)
{
    folder.write(u"a.srt"_qs, "a");
    // A plain file holds the folder's name, so the output folder cannot be created and the entry
    // ends up as skipped.
    folder.write(u"out"_qs, "a file where the folder should be");
    const BatchSummary summary = exportFiles({u"a.srt"_qs});
    EXPECT_EQ(summary.done, 0);
    EXPECT_EQ(summary.skipped.size(), 1);
}

TEST_F(Utf8ExportTest, AnEmptyListCreatesNothing)
{
    EXPECT_EQ(Utf8Export::exportUTF8({}, output).done, 0);
    // The folder is created only when there is something to export, unlike in the script and
    // subtitle conversions.
    EXPECT_FALSE(folder.exists(u"out"_qs));
}

TEST_F(Utf8ExportTest, ProgressIsReportedAfterEachEntry)
{
    folder.write(u"a.srt"_qs, "a");
    QList<std::pair<qsizetype, qsizetype>> calls;
    Utf8Export::exportUTF8(folder.entries({u"a.srt"_qs, u"missing"_qs}, output), output,
                           [&](qsizetype done, qsizetype total) {
                               calls.append({done, total});
                           });
    // The missing file counts towards progress too, so the last call reports 2 of 2 although one
    // file was written.
    EXPECT_EQ(calls, (QList<std::pair<qsizetype, qsizetype>>{{1, 2}, {2, 2}}));
}

/*
 * Runs the batch command in-process, as a shell would call it, and checks its exit status, its
 * output and the files it leaves behind. Each test gets its own folder with sample files, and
 * run() puts that folder's path into the arguments and captures both output streams. A table
 * covers the exit status of many argument lists; the single tests then look at file names,
 * contents and messages. Several of them compare bytes with fixture files, so the encoding and
 * line ends count too.
 */
#include "batch/outputfolder.h"
#include "cli/batchcommand.h"
#include "support/batchtestfolder.h"
#include "support/smalldisk.h"
#include "support/testenvironment.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The exit statuses expected below: the work was done, at least one file was skipped, or the
// arguments were refused.
constexpr int clean = 0;
constexpr int skipped = 1;
constexpr int usage = 2;

struct CommandResult
{
    int status;
    QString out;
    QString err;
};

} // namespace

class BatchCommandTest : public testing::Test
{
protected:
    BatchTestFolder folder;

    void SetUp() override
    {
        // This file is GBK and walk/a.srt holds the UTF-8 form, so converting the first can be
        // checked against a fixture byte for byte.
        folder.write(u"good.srt"_qs, readFileBytes(fixturePath(u"batch/simplified.gbk.srt"_qs)));
        folder.write(u"walk/a.srt"_qs, readFileBytes(fixturePath(u"batch/simplified.utf8.srt"_qs)));
        // The upper-case extension and the deeper folder are there for the tests that walk
        // folders; the readme must be passed over.
        folder.write(u"walk/deeper/b.SRT"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n");
        folder.write(u"walk/readme"_qs, "not taken");
    }

    // Runs the command with "DIR" in the arguments standing for the test folder.
    CommandResult run(QStringList arguments)
    {
        // The replacement works anywhere inside an argument, so a test must not use the letters
        // DIR for anything else.
        arguments.replaceInStrings(u"DIR"_qs, folder.path());
        // gtest allows one capture per stream at a time, so each capture started here has to be
        // ended below before run() returns.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = runBatchCommand(arguments);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        return {status, QString::fromStdString(out), QString::fromStdString(err)};
    }
};

struct StatusCase
{
    // This also becomes the gtest test name through the generator at the end of the table, so it
    // must be unique and free of blanks and punctuation.
    const char *name;
    QStringList arguments;
    int status;
    friend std::ostream &operator<<(std::ostream &out, const StatusCase &c)
    {
        return out << c.name;
    }
};

// The base fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BatchCommandStatus : public BatchCommandTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(BatchCommandStatus, ExitsWithTheExpectedStatus)
{
    const CommandResult result = run(GetParam().arguments);
    EXPECT_EQ(result.status, GetParam().status) << result.err.toStdString();
    // A refused command must also say something on the error stream.
    if (result.status == usage)
        EXPECT_FALSE(result.err.isEmpty());
}

// Faults that show in the arguments alone, or in a header file that cannot be found, give usage.
// Faults that belong to one input file give skipped, even when other files succeed: a missing
// path, or a rename that would leave that file without a name. --start is refused with --add
// because it only serves numbering.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchCommandStatus,
    testing::Values(
        StatusCase{"Nothing", {}, usage},
        StatusCase{"UnknownOperation", {u"shrink"_qs, u"DIR/good.srt"_qs}, usage},
        StatusCase{"NoPaths", {u"utf8"_qs, u"-o"_qs, u"DIR/out"_qs}, usage},
        StatusCase{"OptionOfAnotherOperation",
                   {u"utf8"_qs, u"--to"_qs, u"srt"_qs, u"DIR/good.srt"_qs},
                   usage},
        StatusCase{"OptionWithoutValue", {u"utf8"_qs, u"DIR/good.srt"_qs, u"-o"_qs}, usage},
        StatusCase{"ConvertWithoutTarget", {u"convert"_qs, u"DIR/good.srt"_qs}, usage},
        StatusCase{
            "ConvertToUnknown", {u"convert"_qs, u"--to"_qs, u"sub"_qs, u"DIR/good.srt"_qs}, usage},
        StatusCase{"ConvertWithMissingHeader",
                   {u"convert"_qs, u"--to"_qs, u"ass"_qs, u"--header"_qs, u"DIR/none"_qs,
                    u"DIR/good.srt"_qs},
                   usage},
        StatusCase{
            "ChineseToUnknown", {u"chinese"_qs, u"--to"_qs, u"jp"_qs, u"DIR/good.srt"_qs}, usage},
        StatusCase{"RenameWithoutMode", {u"rename"_qs, u"DIR/good.srt"_qs}, usage},
        StatusCase{
            "RenameWithTwoModes",
            {u"rename"_qs, u"--add"_qs, u"a"_qs, u"--remove"_qs, u"b"_qs, u"DIR/good.srt"_qs},
            usage},
        StatusCase{"StartWithoutNumber",
                   {u"rename"_qs, u"--add"_qs, u"a"_qs, u"--start"_qs, u"1"_qs, u"DIR/good.srt"_qs},
                   usage},
        StatusCase{"RenameWithSeparator",
                   {u"rename"_qs, u"--add"_qs, u"/x"_qs, u"DIR/good.srt"_qs},
                   usage},
        StatusCase{"RenameWithEmptyText",
                   {u"rename"_qs, u"--remove"_qs, u""_qs, u"DIR/good.srt"_qs},
                   usage},
        StatusCase{"Utf8Clean",
                   {u"utf8"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/good.srt"_qs, u"DIR/walk"_qs},
                   clean},
        StatusCase{"Utf8WithAMissingFile",
                   {u"utf8"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/good.srt"_qs, u"DIR/none.srt"_qs},
                   skipped},
        StatusCase{"ConvertClean",
                   {u"convert"_qs, u"--to"_qs, u"srt"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/walk"_qs},
                   clean},
        StatusCase{
            "ChineseClean",
            {u"chinese"_qs, u"--to"_qs, u"tw"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/good.srt"_qs},
            clean},
        StatusCase{
            "ChineseWithAMissingFile",
            {u"chinese"_qs, u"--to"_qs, u"cn"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/none.srt"_qs},
            skipped},
        StatusCase{"RenameClean", {u"rename"_qs, u"--add"_qs, u"_x"_qs, u"DIR/good.srt"_qs}, clean},
        StatusCase{"RenameLeavingNoName",
                   {u"rename"_qs, u"--remove"_qs, u"good"_qs, u"DIR/good.srt"_qs},
                   skipped},
        StatusCase{"Help", {u"--help"_qs}, clean}),
    [](const testing::TestParamInfo<StatusCase> &info) { return info.param.name; });

TEST_F(BatchCommandTest, ReportsEachSkippedFileOnItsOwnLineAndASummary)
{
    const CommandResult result = run({u"utf8"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/none1.srt"_qs,
                                      u"DIR/good.srt"_qs, u"DIR/none2.srt"_qs});
    EXPECT_EQ(result.status, skipped);
    // SkipEmptyParts drops the empty piece after the last newline, so the size is the number of
    // reported lines.
    const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    // This has to be an ASSERT, because the next lines index into the list.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(folder.path(u"none1.srt"_qs) + u": "_qs));
    EXPECT_TRUE(lines[1].startsWith(folder.path(u"none2.srt"_qs) + u": "_qs));
    EXPECT_EQ(result.out.count(u'\n'), 1);
    EXPECT_TRUE(result.out.contains(u"1"_qs));
}

TEST_F(BatchCommandTest, FoldersAreWalkedLikeTheImport)
{
    run({u"convert"_qs, u"--to"_qs, u"ass"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/walk"_qs});
    // b.SRT is found in spite of its upper-case extension, and both results land directly in the
    // output folder without the deeper level.
    EXPECT_EQ(folder.names(u"out"_qs), (QStringList{u"a.ass"_qs, u"b.ass"_qs}));
}

TEST_F(BatchCommandTest, AHeaderFileStartsEveryAssOutput)
{
    folder.write(u"header.txt"_qs, "[Script Info]\r\n; mine\r\n[Events]\r\n");
    run({u"convert"_qs, u"--to"_qs, u"ass"_qs, u"--header"_qs, u"DIR/header.txt"_qs, u"-o"_qs,
         u"DIR/out"_qs, u"DIR/walk/deeper/b.SRT"_qs});
    // The header's bytes come first, unchanged and with its own comment line, and the dialogue
    // follows at once. Milliseconds become centiseconds: 00:00:01,000 is written as 0:00:01.00.
    EXPECT_EQ(folder.read(u"out/b.ass"_qs),
              "[Script Info]\r\n; mine\r\n[Events]\r\n"
              "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,B\r\n");
}

TEST_F(BatchCommandTest, WithoutAnOutputOptionResultsGoToTheDesktopFolder)
{
    EXPECT_EQ(run({u"utf8"_qs, u"DIR/good.srt"_qs}).status, clean);
    // The input is GBK and the result equals the UTF-8 fixture, so the encoding was detected
    // without any option naming it.
    EXPECT_EQ(readFileBytes(OutputFolder::path() + u"/good.srt"_qs),
              readFileBytes(fixturePath(u"batch/simplified.utf8.srt"_qs)));
}

TEST_F(BatchCommandTest, ChineseWaitsForItsConverters)
{
    EXPECT_EQ(
        run({u"chinese"_qs, u"--to"_qs, u"tw"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/good.srt"_qs})
            .status,
        clean);
    // The file is read right after run() returns, so the conversion must be finished by then and
    // not still under way.
    EXPECT_EQ(folder.read(u"out/good.srt"_qs),
              readFileBytes(fixturePath(u"batch/traditional.utf8.srt"_qs)));
}

TEST_F(BatchCommandTest, RenameNumbersInPlaceAndARefusedOneTouchesNothing)
{
    // The text to add holds a path separator, so the whole command is refused before any file is
    // renamed.
    EXPECT_EQ(run({u"rename"_qs, u"--add"_qs, u"../x"_qs, u"DIR/walk"_qs}).status, usage);
    EXPECT_EQ(folder.names(u"walk"_qs), (QStringList{u"a.srt"_qs, u"deeper"_qs, u"readme"_qs}));
    // Numbers follow the order of the arguments, and the width of the start value is kept: 01 goes
    // to a.srt and 02 to good.srt, each followed by the suffix.
    EXPECT_EQ(run({u"rename"_qs, u"--number"_qs, u"E"_qs, u"--start"_qs, u"01"_qs, u"--suffix"_qs,
                   u"_x"_qs, u"DIR/walk/a.srt"_qs, u"DIR/good.srt"_qs})
                  .status,
              clean);
    EXPECT_EQ(folder.names(), (QStringList{u"E02_x.srt"_qs, u"walk"_qs}));
    EXPECT_EQ(folder.names(u"walk"_qs), (QStringList{u"E01_x.srt"_qs, u"deeper"_qs, u"readme"_qs}));
}

TEST_F(BatchCommandTest, DoubleDashEndsTheOptions)
{
    folder.write(u"-dash.srt"_qs, "x");
    const QString previous = QDir::currentPath();
    // A full path would not begin with a dash, so the file has to be named relative to the current
    // folder. That folder belongs to the whole process and is put back before the checks, so later
    // tests do not start in this one.
    QDir::setCurrent(folder.path());
    const int status = run({u"utf8"_qs, u"-o"_qs, u"out"_qs, u"--"_qs, u"-dash.srt"_qs}).status;
    QDir::setCurrent(previous);
    EXPECT_EQ(status, clean);
    EXPECT_TRUE(folder.exists(u"out/-dash.srt"_qs));
}

// An output name that exists as a link of the user's own is written through, as
// every write of the program does: the link stays, the file it points to (made
// when missing) gets the result.
TEST_F(BatchCommandTest, OwnLinksInTheOutputFolderAreWrittenThrough)
{
    const QByteArray linked = "the file the link points to";
    folder.write(u"elsewhere/linked.srt"_qs, linked);
    folder.makeFolder(u"out"_qs);
    ASSERT_TRUE(
        QFile::link(folder.path(u"elsewhere/linked.srt"_qs), folder.path(u"out/good.srt"_qs)));
    // The target of this link does not exist yet, though its folder does, made by the write above.
    // The result must create the file there and leave the link in place.
    ASSERT_TRUE(QFile::link(folder.path(u"elsewhere/new.srt"_qs), folder.path(u"out/a.srt"_qs)));

    EXPECT_EQ(
        run({u"utf8"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/good.srt"_qs, u"DIR/walk/a.srt"_qs}).status,
        clean);
    const QByteArray converted = readFileBytes(fixturePath(u"batch/simplified.utf8.srt"_qs));
    EXPECT_TRUE(QFileInfo(folder.path(u"out/good.srt"_qs)).isSymLink());
    EXPECT_EQ(folder.read(u"elsewhere/linked.srt"_qs), converted);
    EXPECT_TRUE(QFileInfo(folder.path(u"out/a.srt"_qs)).isSymLink());
    EXPECT_TRUE(folder.exists(u"elsewhere/new.srt"_qs));
}

TEST_F(BatchCommandTest, AFailedWriteNamesItsReason)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    // The disk is filled completely, so even a small result cannot be written.
    ASSERT_TRUE(disk.leaveFree(0));
    const CommandResult result = run({u"utf8"_qs, u"-o"_qs, disk.path(), u"DIR/good.srt"_qs});
    EXPECT_EQ(result.status, skipped);
    EXPECT_TRUE(result.err.contains(u"无法写入：磁盘空间不足")) << result.err.toStdString();
    // A failed write must not leave an empty or partial file under the output name.
    EXPECT_FALSE(QFileInfo::exists(disk.filePath(u"good.srt"_qs)));
}

// Two files of the same name in different folders would give one output: the later
// one is reported, not silently written over the first.
TEST_F(BatchCommandTest, OutputsOfTheSameNameAreReported)
{
    folder.write(u"other/a.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\nother\r\n");
    const CommandResult result =
        run({u"utf8"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/walk/a.srt"_qs, u"DIR/other/a.srt"_qs});
    EXPECT_EQ(result.status, skipped);
    EXPECT_TRUE(result.err.contains(folder.path(u"other/a.srt"_qs))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(u"同名")) << result.err.toStdString();
    // walk/a.srt is already UTF-8, so its result equals the input. Had the second file been
    // written over it, the text "other" would show here.
    EXPECT_EQ(folder.read(u"out/a.srt"_qs), folder.read(u"walk/a.srt"_qs));
}

// A name that is not valid UTF-8 cannot be shown or opened by its text: it is
// reported, not silently left out.
TEST_F(BatchCommandTest, NamesThatAreNotUtf8AreReported)
{
    // The name is built as bytes because a QString could not carry the lone 0xFF. The hex escape
    // ends at the dot, which is no hex digit; a letter from a to f there would be read as part of
    // it.
    const QByteArray name = QFile::encodeName(folder.path(u"walk"_qs)) + "/bad\xFF.srt";
    FILE *raw = std::fopen(name.constData(), "w");
    ASSERT_NE(raw, nullptr);
    std::fclose(raw);
    const CommandResult result = run({u"utf8"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/walk"_qs});
    EXPECT_EQ(result.status, skipped);
    // The message spells the bad byte as the four visible characters \xFF, so the user can still
    // tell which file is meant.
    EXPECT_TRUE(result.err.contains(u"bad\\xFF.srt: 文件名不是有效的 UTF-8"))
        << result.err.toStdString();
    // The valid file beside it is still converted.
    EXPECT_TRUE(folder.exists(u"out/a.srt"_qs));
}

TEST_F(BatchCommandTest, ARenameThatLeavesNoNameSaysSoAndTouchesNothing)
{
    const CommandResult result =
        run({u"rename"_qs, u"--remove"_qs, u"good"_qs, u"DIR/good.srt"_qs});
    // The whole error text is compared, so nothing else may be printed there.
    EXPECT_EQ(result.err, folder.path(u"good.srt"_qs) + u": 改名后没有文件名\n"_qs);
    EXPECT_TRUE(folder.exists(u"good.srt"_qs));
    // Taking "good" out of the name would leave just the extension, which is a hidden file on Unix
    // systems.
    EXPECT_FALSE(folder.exists(u".srt"_qs));
}

// A file named by itself and again by its folder is one entry: numbering leaves no gap.
TEST_F(BatchCommandTest, AFileGivenTwiceIsRenamedOnceAndNumbersRunOn)
{
    // walk/a.srt arrives three times: directly, by a path with .. in it, and through its folder.
    // It gets 01, and the next distinct file, b.SRT, gets 02 and keeps the case of its extension.
    EXPECT_EQ(run({u"rename"_qs, u"--number"_qs, u"第"_qs, u"--start"_qs, u"01"_qs,
                   u"DIR/walk/a.srt"_qs, u"DIR/walk/../walk/a.srt"_qs, u"DIR/walk"_qs})
                  .status,
              clean);
    EXPECT_EQ(folder.names(u"walk"_qs), (QStringList{u"deeper"_qs, u"readme"_qs, u"第01.srt"_qs}));
    EXPECT_EQ(folder.names(u"walk/deeper"_qs), QStringList{u"第02.SRT"_qs});
}

// The converter sees the whole text: a NUL character neither ends it nor is lost.
TEST_F(BatchCommandTest, ChineseConvertsTheTextAfterANulCharacter)
{
    // The length must be given, since a QByteArray made from a plain literal would stop at the
    // NUL. It counts 87 bytes: 45 for the first entry with its blank line (简, NUL and 体 take 7)
    // and 42 for the second. The traditional characters also take 3 bytes each in UTF-8, so the
    // expected text has the same length; changing either text means counting again.
    const QByteArray nul("1\r\n00:00:01,000 --> 00:00:02,000\r\n简\0体\r\n\r\n"
                         "2\r\n00:00:03,000 --> 00:00:04,000\r\n简体\r\n",
                         87);
    folder.write(u"nul.srt"_qs, nul);
    EXPECT_EQ(run({u"chinese"_qs, u"--to"_qs, u"tw"_qs, u"-o"_qs, u"DIR/out"_qs, u"DIR/nul.srt"_qs})
                  .status,
              clean);
    EXPECT_EQ(folder.read(u"out/nul.srt"_qs),
              QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n簡\0體\r\n\r\n"
                         "2\r\n00:00:03,000 --> 00:00:04,000\r\n簡體\r\n",
                         87));
}

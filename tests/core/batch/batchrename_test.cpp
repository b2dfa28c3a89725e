/*
 * Checks batch renaming by running it on files written into a test folder and comparing the names
 * found there afterwards. A request joins a mode with its texts. renameFiles applies it to a list
 * of entries and returns a summary with the count done, the skipped files with their reasons, and
 * a refusal when the request as a whole is turned down. Tables of cases cover the modes and the
 * refusals, while single tests cover clashes, missing files, folders and the updated list. Skip
 * reasons are compared as exact Chinese text or by how they start, so rewording a message means
 * changing it here too.
 */
#include "batch/batchrename.h"
#include "support/batchtestfolder.h"
#include "support/readonlyfolder.h"

#include <gtest/gtest.h>

#include <ostream>

using BatchRename::Mode;

struct RenameCase
{
    // Becomes part of the gtest name through the lambda at the end of the table, so it must be
    // unique there and hold only letters, digits and underscores.
    const char *name;
    Mode mode;
    const char *text;
    // Carries two things for Mode::Number: the first number, and through its length the padding
    // width. "01" starts at 1 with width 2, and "001" starts at 1 with width 3.
    const char *numberText;
    const char *suffixText;
    QStringList files;    // created in this order, one entry each
    // Must be written in sorted order, not in numbering order, because it is compared with the
    // sorted listing as a whole: S10.srt stands before S9.srt.
    QStringList expected; // the folder's names afterwards, sorted
    // gtest prints a failing parameter through this operator; without it the struct would be shown
    // as raw bytes.
    friend std::ostream &operator<<(std::ostream &out, const RenameCase &c)
    {
        return out << c.name;
    }
};

class RenameModes : public testing::TestWithParam<RenameCase>
{
};

// Each file holds its own name as content, and all of them must be renamed: done equals the number
// of files, and nothing may be skipped. Cases that expect a skip or a refusal therefore belong in
// the separate tests below.
TEST_P(RenameModes, RenamesInPlace)
{
    const RenameCase &c = GetParam();
    BatchTestFolder folder;
    for (const QString &file : c.files)
        folder.write(file, file.toUtf8());
    const BatchRename::Request request{c.mode, QString::fromUtf8(c.text),
                                       QString::fromUtf8(c.numberText),
                                       QString::fromUtf8(c.suffixText)};
    const BatchSummary summary = BatchRename::renameFiles(folder.entries(c.files, {}), request);
    EXPECT_EQ(folder.names(), c.expected);
    EXPECT_EQ(summary.done, c.files.size());
    EXPECT_FALSE(summary.hasProblems());
}

// prefix + 1 .. count, each number padded to |width|, + extension
QStringList numbered(const char *prefix, int count, int width, const char *extension)
{
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        // rightJustified pads but does not cut, so width 0 gives plain numbers: numbered("f", 12,
        // 0, ".ass") runs from f1.ass to f12.ass. With width 3 the names run from E001.ass to
        // E012.ass, which is already the sorted order the comparison needs.
        names.append(QString::fromUtf8(prefix) + QString::number(i).rightJustified(width, u'0') +
                     QString::fromUtf8(extension));
    }
    return names;
}

// The number cases follow one rule: the first number is read as an unsigned 32-bit value and
// padded to the length of the typed text. "9" has width 1, so four files get 9, 10, 11 and 12. An
// empty text has width 0 and starts at 0. "-1" has width 2 and starts at 4294967295; the next
// number wraps to 0 and is padded to "00", which gives E4294967295.srt and E00.srt. A name without
// an extension still gets the dot, as in "ep01_cn." and "E3.".
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameModes,
    testing::Values(
        RenameCase{"AddBeforeTheExtension",
                   Mode::Add,
                   "_cn",
                   "",
                   "",
                   {u"ep01.srt"_qs},
                   {u"ep01_cn.srt"_qs}},
        RenameCase{"AddToANameWithoutExtensionEndsInADot",
                   Mode::Add,
                   "_cn",
                   "",
                   "",
                   {u"ep01"_qs},
                   {u"ep01_cn."_qs}},
        RenameCase{
            "RemoveAText", Mode::Remove, "_cn", "", "", {u"ep01_cn.srt"_qs}, {u"ep01.srt"_qs}},
        RenameCase{"RemoveEveryOccurrence",
                   Mode::Remove,
                   "e",
                   "",
                   "",
                   {u"ep01_cn.srt"_qs},
                   {u"p01_cn.srt"_qs}},
        RenameCase{"RemoveLeavesTheExtension",
                   Mode::Remove,
                   "srt",
                   "",
                   "",
                   {u"srt1.srt"_qs},
                   {u"1.srt"_qs}},
        RenameCase{"NumberWithWidthAndSuffix",
                   Mode::Number,
                   "Show",
                   "01",
                   "_sc",
                   {u"c.srt"_qs, u"a.srt"_qs, u"b.srt"_qs},
                   {u"Show01_sc.srt"_qs, u"Show02_sc.srt"_qs, u"Show03_sc.srt"_qs}},
        RenameCase{"NumberGrowsPastTheWidth",
                   Mode::Number,
                   "S",
                   "9",
                   "",
                   {u"a.srt"_qs, u"b.srt"_qs, u"c.srt"_qs, u"d.srt"_qs},
                   {u"S10.srt"_qs, u"S11.srt"_qs, u"S12.srt"_qs, u"S9.srt"_qs}},
        RenameCase{"NumberTwelveFromThreeDigits", Mode::Number, "E", "001", "",
                   numbered("f", 12, 0, ".ass"), numbered("E", 12, 3, ".ass")},
        RenameCase{"NumberFromEmptyStartsAtZeroUnpadded",
                   Mode::Number,
                   "E",
                   "",
                   "",
                   {u"a.srt"_qs, u"b.srt"_qs, u"c.srt"_qs},
                   {u"E0.srt"_qs, u"E1.srt"_qs, u"E2.srt"_qs}},
        RenameCase{"NumberFromMinusOneWraps",
                   Mode::Number,
                   "E",
                   "-1",
                   "",
                   {u"a.srt"_qs, u"b.srt"_qs},
                   {u"E00.srt"_qs, u"E4294967295.srt"_qs}},
        RenameCase{"NumberKeepsEachFilesOwnExtension",
                   Mode::Number,
                   "E",
                   "1",
                   "",
                   {u"a.srt"_qs, u"b.ass"_qs, u"c"_qs},
                   {u"E1.srt"_qs, u"E2.ass"_qs, u"E3."_qs}}),
    [](const testing::TestParamInfo<RenameCase> &info) { return info.param.name; });

struct NumberCase
{
    const char *text;
    // Unsigned and 32 bits wide, which is why the negative texts below expect values near
    // 4294967296.
    quint32 first;
};

TEST(RenameNumbers, FirstNumberReadsTheLeadingInteger)
{
    // Leading spaces and a plus sign are accepted, and reading stops at the first character that
    // is no digit: "  42x" gives 42 and "12 34" gives 12. Text without a leading number gives 0.
    // Negative numbers wrap, so "-2" is 4294967296 - 2 = 4294967294, and "4294967296" itself comes
    // out as 0.
    const NumberCase cases[] = {{"01", 1},           {"", 0},           {"abc", 0},
                                {"  42x", 42},       {"+7", 7},         {"-1", 4294967295u},
                                {"-2", 4294967294u}, {"4294967296", 0}, {"12 34", 12}};
    for (const NumberCase &c : cases)
        EXPECT_EQ(BatchRename::firstNumber(QString::fromUtf8(c.text)), c.first) << c.text;
}

// The width is a minimum. Cutting 1000 to three digits would give the same name as another number,
// so it must stay "1000".
TEST(RenameNumbers, PaddingNeverCutsTheNumber)
{
    EXPECT_EQ(BatchRename::paddedNumber(12, 3), u"012"_qs);
    EXPECT_EQ(BatchRename::paddedNumber(999, 3), u"999"_qs);
    EXPECT_EQ(BatchRename::paddedNumber(1000, 3), u"1000"_qs);
    EXPECT_EQ(BatchRename::paddedNumber(7, 0), u"7"_qs);
}

// Positions outside the three known ones, -1 included, fall back to Add instead of failing.
TEST(RenameModeChoice, PositionsOtherThanOneAndTwoAdd)
{
    EXPECT_EQ(BatchRename::modeAt(0), Mode::Add);
    EXPECT_EQ(BatchRename::modeAt(1), Mode::Remove);
    EXPECT_EQ(BatchRename::modeAt(2), Mode::Number);
    EXPECT_EQ(BatchRename::modeAt(3), Mode::Add);
    EXPECT_EQ(BatchRename::modeAt(-1), Mode::Add);
}

// Has no number text of its own: the test passes "01" for each case, so a refusal has to come from
// the text or the suffix.
struct RefusedCase
{
    const char *name;
    Mode mode;
    const char *text;
    const char *suffixText;
    friend std::ostream &operator<<(std::ostream &out, const RefusedCase &c)
    {
        return out << c.name;
    }
};

class RefusedRename : public testing::TestWithParam<RefusedCase>
{
};

// A refusal concerns the whole request, not one file: the reason is in summary.refusal, nothing
// counts as done, and the folder looks as it did before.
TEST_P(RefusedRename, TouchesNoFile)
{
    const RefusedCase &c = GetParam();
    BatchTestFolder folder;
    folder.write(u"ep01.srt"_qs, "1");
    // Gives the "sub/" case a folder that exists. Were the separator let through, the file could
    // be moved into it as sub/01.srt, and the check on the names would show that.
    folder.makeFolder(u"sub"_qs);
    const BatchRename::Request request{c.mode, QString::fromUtf8(c.text), u"01"_qs,
                                       QString::fromUtf8(c.suffixText)};
    const BatchSummary summary =
        BatchRename::renameFiles(folder.entries({u"ep01.srt"_qs}, {}), request);
    EXPECT_FALSE(summary.refusal.isEmpty());
    EXPECT_EQ(summary.done, 0);
    EXPECT_EQ(folder.names(), (QStringList{u"ep01.srt"_qs, u"sub"_qs}));
}

// A typed text is part of a file name and must not lead to another folder, so a slash is refused
// in the text and in the suffix alike. EmptyNumber shows that a number and a suffix do not make up
// for an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRename,
    testing::Values(RefusedCase{"EmptyAdd", Mode::Add, "", ""},
                    RefusedCase{"EmptyRemove", Mode::Remove, "", ""},
                    RefusedCase{"EmptyNumber", Mode::Number, "", "_sc"},
                    RefusedCase{"SeparatorInAddedText", Mode::Add, "/../x", ""},
                    RefusedCase{"SeparatorInNumberText", Mode::Number, "sub/", ""},
                    RefusedCase{"SeparatorInSuffixText", Mode::Number, "E", "/x"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

// a.srt would become a_cn.srt, which is taken, so it is skipped under its old path. b.srt comes
// later in the list and is still renamed, so one clash does not stop the run.
TEST(RenameFailures, AnExistingTargetIsNeverOverwrittenAndTheOthersGoOn)
{
    BatchTestFolder folder;
    folder.write(u"a.srt"_qs, "a");
    folder.write(u"a_cn.srt"_qs, "already there");
    folder.write(u"b.srt"_qs, "b");
    const BatchSummary summary = BatchRename::renameFiles(
        folder.entries({u"a.srt"_qs, u"b.srt"_qs}, {}), {Mode::Add, u"_cn"_qs, {}, {}});
    EXPECT_EQ(folder.names(), (QStringList{u"a.srt"_qs, u"a_cn.srt"_qs, u"b_cn.srt"_qs}));
    // The names alone could not tell an overwritten target from an untouched one, so the content
    // is checked as well.
    EXPECT_EQ(folder.read(u"a_cn.srt"_qs), "already there");
    EXPECT_EQ(summary.done, 1);
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"a.srt"_qs));
}

// The first entry moves a.srt to a_x.srt. The second must neither be reported as a missing file
// nor be renamed again to a_x_x.srt: it is skipped with its own reason, and both entries of the
// resulting list name a_x.srt.
TEST(RenameFailures, ASecondEntryForTheSameFileFollowsItsNewName)
{
    BatchTestFolder folder;
    folder.write(u"a.srt"_qs, "a");
    QList<KeyValueTools> after;
    const BatchSummary summary =
        BatchRename::renameFiles(folder.entries({u"a.srt"_qs, u"a.srt"_qs}, u"/out"_qs),
                                 {Mode::Add, u"_x"_qs, {}, {}}, {}, &after);
    EXPECT_EQ(folder.names(), QStringList{u"a_x.srt"_qs});
    EXPECT_EQ(summary.done, 1);
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skipped[0].reason, u"同一文件已改名"_qs);
    EXPECT_EQ(after, folder.entries({u"a_x.srt"_qs, u"a_x.srt"_qs}, u"/out"_qs));
}

// Traced through the list: s1/a.srt takes 1. s1/b.srt would take 2, but s1/E2.srt exists, so it
// keeps its name. gone.srt has no file. s2/c.ass then takes 2, which is free in its own folder.
// The resulting list keeps the order and length of the one passed in, with unchanged entries for
// the files that were not renamed.
TEST(RenameResult, TheListAfterwardsNamesEachFileWhereItNowIs)
{
    BatchTestFolder folder;
    folder.write(u"s1/a.srt"_qs, "a");
    folder.write(u"s1/b.srt"_qs, "b");
    folder.write(u"s1/E2.srt"_qs, "taken");
    folder.write(u"s2/c.ass"_qs, "c");
    const QList<KeyValueTools> before = folder.entries(
        {u"s1/a.srt"_qs, u"s1/b.srt"_qs, u"gone.srt"_qs, u"s2/c.ass"_qs}, u"/out"_qs);
    QList<KeyValueTools> after;
    BatchRename::renameFiles(before, {Mode::Number, u"E"_qs, u"1"_qs, {}}, {}, &after);
    EXPECT_EQ(after,
              folder.entries({u"s1/E1.srt"_qs, u"s1/b.srt"_qs, u"gone.srt"_qs, u"s2/E2.ass"_qs},
                             u"/out"_qs));
    // Checks the paths against the disk as well as against the expected list. gone.srt is left out
    // because it had no file to begin with.
    for (const KeyValueTools &entry : after) {
        if (entry.names != u"gone.srt"_qs)
            EXPECT_TRUE(QFileInfo(entry.intURL).isFile()) << entry.intURL.toStdString();
    }
}

// The number goes up only after a move that worked. a.srt takes 1, the missing file takes none,
// and c.srt gets 2, so the series has no gap.
TEST(RenameFailures, AFailedMoveUsesUpNoNumber)
{
    BatchTestFolder folder;
    folder.write(u"a.srt"_qs, "a");
    folder.write(u"c.srt"_qs, "c");
    const BatchSummary summary =
        BatchRename::renameFiles(folder.entries({u"a.srt"_qs, u"gone.srt"_qs, u"c.srt"_qs}, {}),
                                 {Mode::Number, u"E"_qs, u"1"_qs, {}});
    EXPECT_EQ(folder.names(), (QStringList{u"E1.srt"_qs, u"E2.srt"_qs}));
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skipped[0].reason, u"文件不存在"_qs);
}

// A removal that leaves only the extension would make a hidden file with no name.
TEST(RenameFailures, ARenameThatLeavesNoNameIsRefused)
{
    BatchTestFolder folder;
    folder.write(u"abc.srt"_qs, "1");
    folder.write(u"abc"_qs, "2");
    folder.write(u"abcd.srt"_qs, "3");
    // Removing "abc" leaves nothing before the extension of abc.srt and nothing at all of abc, so
    // both are skipped in list order. abcd.srt keeps a "d" and is renamed to d.srt.
    const BatchSummary summary =
        BatchRename::renameFiles(folder.entries({u"abc.srt"_qs, u"abc"_qs, u"abcd.srt"_qs}, {}),
                                 {Mode::Remove, u"abc"_qs, {}, {}});
    EXPECT_EQ(folder.names(), (QStringList{u"abc"_qs, u"abc.srt"_qs, u"d.srt"_qs}));
    EXPECT_EQ(summary.done, 1);
    ASSERT_EQ(summary.skipped.size(), 2);
    EXPECT_EQ(summary.skipped[0].reason, u"改名后没有文件名"_qs);
    EXPECT_EQ(summary.skipped[1].reason, u"改名后没有文件名"_qs);
}

// The reason must name the folder's missing write permission rather than a general failure. Only
// its start is compared, so more detail may follow.
TEST(RenameFailures, AFolderThatCannotBeWrittenIsTheReasonGiven)
{
    BatchTestFolder folder;
    const ReadOnlyFolder locked(folder.path(u"locked"_qs), u"a.srt"_qs, "a");
    // Where the folder cannot be made read-only the rename would succeed, so the test is skipped
    // instead of failing.
    if (!locked.made())
        GTEST_SKIP() << "no folder can be made read-only here";
    const BatchSummary summary = BatchRename::renameFiles(folder.entries({u"locked/a.srt"_qs}, {}),
                                                          {Mode::Add, u"_x"_qs, {}, {}});
    EXPECT_EQ(folder.names(u"locked"_qs), QStringList{u"a.srt"_qs});
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_TRUE(summary.skipped[0].reason.startsWith(u"无法移动：文件夹不可写入"_qs))
        << summary.skipped[0].reason.toStdString();
}

// Both the folder and the file contain "cn". Working on the whole path would turn cn_dir into _dir
// and aim the move at another folder.
TEST(RenameFailures, RemoveChangesOnlyTheNameNotTheFolder)
{
    BatchTestFolder folder;
    folder.write(u"cn_dir/ep_cn.srt"_qs, "a");
    BatchRename::renameFiles(folder.entries({u"cn_dir/ep_cn.srt"_qs}, {}),
                             {Mode::Remove, u"cn"_qs, {}, {}});
    EXPECT_EQ(folder.names(u"cn_dir"_qs), QStringList{u"ep_.srt"_qs});
}

TEST(RenameFolders, AFolderEntryIsNotRenamedSoThePathsInsideItStay)
{
    BatchTestFolder folder;
    folder.write(u"x.y/c.srt"_qs, "c");
    const BatchSummary summary = BatchRename::renameFiles(
        folder.entries({u"x.y"_qs, u"x.y/c.srt"_qs}, {}), {Mode::Add, u"_z"_qs, {}, {}});
    EXPECT_EQ(folder.names(), QStringList{u"x.y"_qs});
    EXPECT_EQ(folder.names(u"x.y"_qs), QStringList{u"c_z.srt"_qs});
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skipped[0].reason, u"不是文件"_qs);
}

/*
 * Checks the batch export from input files to the files written in the output folder. The fixture
 * writes inputs into a test folder, runs the export with a short header, and the tests then
 * compare the output bytes and the summary. Between them they cover the conversion of times and
 * tags, clashes of output names, skipped files and rows, and the wording of the summary.
 */
#include "batch/subtitleexport.h"
#include "support/batchtestfolder.h"
#include "support/testenvironment.h"

#include <QFile>

#include <gtest/gtest.h>

class SubtitleExportTest : public testing::Test
{
protected:
    BatchTestFolder folder;
    // Built from folder, so it must be declared after it: members are initialised in the order of
    // their declaration.
    QString output = folder.path(u"out"_qs);

    // The output folder goes in twice, once with each entry and once as an argument of its own.
    // The header is the short "[H]", so a test can see at once whether it was written.
    BatchSummary convert(const QStringList &relatives, SubtitleFormat target)
    {
        return SubtitleExport::startExportSubtitle(folder.entries(relatives, output), target,
                                                   u"[H]\r\n"_qs, output);
    }
};

// The input is a GBK fixture and the expected bytes are UTF-8, so this covers the decoding as well
// as the new extension.
TEST_F(SubtitleExportTest, WritesUtf8UnderTheTargetsExtension)
{
    folder.write(u"in/ep01.srt"_qs, readFileBytes(fixturePath(u"batch/simplified.gbk.srt"_qs)));
    const BatchSummary summary = convert({u"in/ep01.srt"_qs}, SubtitleFormat::Ass);
    EXPECT_EQ(summary.done, 1);
    EXPECT_EQ(folder.names(u"out"_qs), QStringList{u"ep01.ass"_qs});
    const QByteArray written = folder.read(u"out/ep01.ass"_qs);
    EXPECT_TRUE(
        written.startsWith("[H]\r\nDialogue: 0,0:00:01.00,0:00:03.50,Default,,0000,0000,0000,,"
                           "我们今天去图书馆借书，顺便买点东西。\r\n"))
        << written.toStdString();
    EXPECT_EQ(written.count("Dialogue:"), 4);
}

// SRT's tags become override blocks in ASS; SRT to SRT keeps them.
TEST_F(SubtitleExportTest, SrtTagsBecomeOverrideBlocksInAss)
{
    folder.write(u"in/ep01.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\n<b>A</b>\r\n");
    convert({u"in/ep01.srt"_qs}, SubtitleFormat::Ass);
    EXPECT_EQ(
        QString::fromUtf8(folder.read(u"out/ep01.ass"_qs)),
        u"[H]\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,{\\b1}A{\\b0}\r\n"_qs);
    // Converts the same input again, this time to SRT, where the tags must come through unchanged.
    convert({u"in/ep01.srt"_qs}, SubtitleFormat::Srt);
    EXPECT_TRUE(folder.read(u"out/ep01.srt"_qs).contains("\r\n<b>A</b>\r\n"));
}

// An output left from an earlier run is replaced, not skipped. The times change form on the way:
// 0:00:01.00 has hundredths and a one-digit hour, and becomes 00:00:01,000.
TEST_F(SubtitleExportTest, AssBecomesSrtAndReplacesAnEarlierOutput)
{
    folder.write(u"out/ep01.srt"_qs, "old");
    folder.write(u"ep01.ass"_qs, "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,新\r\n");
    convert({u"ep01.ass"_qs}, SubtitleFormat::Srt);
    EXPECT_EQ(QString::fromUtf8(folder.read(u"out/ep01.srt"_qs)),
              u"1\r\n00:00:01,000 --> 00:00:02,000\r\n新\r\n\r\n"_qs);
}

// Both inputs lead to out/ep01.srt. Replacing is allowed for a file from an earlier run but not
// within one run, so the first entry keeps the name and the second is skipped under its own path.
TEST_F(SubtitleExportTest, AnSrtAndAnAssOfOneNameAreNotCollapsedIntoOneOutput)
{
    folder.write(u"ep01.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\nSRT\r\n");
    folder.write(u"ep01.ass"_qs, "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,ASS\r\n");
    const BatchSummary summary = convert({u"ep01.srt"_qs, u"ep01.ass"_qs}, SubtitleFormat::Srt);
    EXPECT_EQ(QString::fromUtf8(folder.read(u"out/ep01.srt"_qs)),
              u"1\r\n00:00:01,000 --> 00:00:02,000\r\nSRT\r\n\r\n"_qs);
    EXPECT_EQ(summary.done, 1);
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"ep01.ass"_qs));
}

// Files and rows are counted apart. The missing file is the one skipped file. short.ass still
// counts as done, because only its first row, which lacks an end time, is dropped and counted in
// skippedRows. A one-digit hour in loose.srt does not stop that file.
TEST_F(SubtitleExportTest, CountsSkippedFilesAndRowsAndGoesOn)
{
    folder.write(u"loose.srt"_qs, "1\r\n00:00:01,000 --> 0:00:02,000\r\nA\r\n");
    folder.write(u"short.ass"_qs,
                 "Dialogue: 0,0:00:01.00\r\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,B\r\n");
    const BatchSummary summary =
        convert({u"loose.srt"_qs, u"missing.srt"_qs, u"short.ass"_qs}, SubtitleFormat::Srt);
    EXPECT_EQ(folder.names(u"out"_qs), (QStringList{u"loose.srt"_qs, u"short.srt"_qs}));
    EXPECT_EQ(summary.done, 2);
    EXPECT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skippedRows, 1);
    EXPECT_TRUE(summary.hasProblems());
}

// Nothing found would give an empty or header-only output, passed off as converted.
TEST_F(SubtitleExportTest, AFileWithoutSubtitleLinesIsSkippedWithItsReason)
{
    folder.write(u"prose.srt"_qs, "just some text\nnothing here\n");
    folder.write(u"notes.txt"_qs, "just some notes\r\n");
    folder.write(u"empty.srt"_qs, "");
    folder.write(u"bare.ass"_qs, "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n");
    // Files with text but no subtitle line are skipped. An empty file and a script with sections
    // but no dialogue are valid empty subtitles, so they count among the two done.
    const BatchSummary summary = convert(
        {u"prose.srt"_qs, u"notes.txt"_qs, u"empty.srt"_qs, u"bare.ass"_qs}, SubtitleFormat::Ass);
    EXPECT_EQ(folder.names(u"out"_qs), (QStringList{u"bare.ass"_qs, u"empty.ass"_qs}));
    EXPECT_EQ(summary.done, 2);
    ASSERT_EQ(summary.skipped.size(), 2);
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"prose.srt"_qs));
    EXPECT_EQ(summary.skipped[0].reason, u"未找到字幕行"_qs);
    EXPECT_EQ(summary.skipped[1].path, folder.path(u"notes.txt"_qs));
}

TEST_F(SubtitleExportTest, TheSummarySaysWhichFilesTookTheTypedHeader)
{
    folder.write(u"a.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
    folder.write(u"b.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n");
    folder.write(u"c.ass"_qs, "[Script Info]\r\nTitle: c\r\n[Events]\r\n"
                              "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,C\r\n");
    const BatchSummary summary =
        convert({u"a.srt"_qs, u"b.srt"_qs, u"c.ass"_qs, u"none.srt"_qs}, SubtitleFormat::Ass);
    EXPECT_TRUE(folder.read(u"out/a.ass"_qs).startsWith("[H]\r\n"));
    EXPECT_TRUE(folder.read(u"out/c.ass"_qs).contains("Title: c\r\n"));
    EXPECT_EQ(summary.text(),
              u"已转换 3 个文件，跳过 1 个（文件不存在 1）"
              "（2 个 SRT 文件用了所填的文件头，1 个 ASS 文件保留了自己的文件头）"_qs);
    EXPECT_TRUE(convert({u"a.srt"_qs}, SubtitleFormat::Srt).note.isEmpty());
}

// The folder is made before any file is looked at, so it is there even when the list has no
// entries.
TEST_F(SubtitleExportTest, CreatesTheOutputFolderEvenForAnEmptyList)
{
    convert({}, SubtitleFormat::Ass);
    EXPECT_TRUE(QFileInfo(output).isDir());
}

// Equal reasons are merged into one count: /a and /c share 无法解码, which gives 2. Skipped rows
// follow as a part of their own.
TEST(BatchSummaryText, NamesCountsAndReasonsOnOneLine)
{
    BatchSummary summary;
    summary.action = u"已转换"_qs;
    summary.done = 3;
    summary.skip(u"/a"_qs, u"无法解码"_qs);
    summary.skip(u"/b"_qs, u"无法写入"_qs);
    summary.skip(u"/c"_qs, u"无法解码"_qs);
    summary.skippedRows = 4;
    EXPECT_EQ(summary.text(),
              u"已转换 3 个文件，跳过 3 个（无法解码 2，无法写入 1），跳过 4 行"_qs);
}

TEST_F(SubtitleExportTest, WritesTheNewFormatsAndSkipsAFileThatDoesNotParseWithWhere)
{
    folder.write(u"ep01.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>你好</i>\r\n");
    // Each text is searched for inside the output, so only the part that matters is given. LRC has
    // no end times, so the end of the line appears as an empty [00:02.00] row, and the italic tags
    // are gone.
    const std::pair<SubtitleFormat, const char *> cases[] = {
        {SubtitleFormat::WebVtt, "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n<i>你好</i>\n"},
        {SubtitleFormat::Lrc, "[00:01.00]你好\n[00:02.00]\n"},
        {SubtitleFormat::Bcc, "\"content\":\"你好\""},
        {SubtitleFormat::Ttml, "<span tts:fontStyle=\"italic\">你好</span>"},
    };
    for (const auto &[target, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(convert({u"ep01.srt"_qs}, target).done, 1);
        const QByteArray written = folder.read(u"out/ep01."_qs + formatExtension(target));
        EXPECT_TRUE(written.contains(expected)) << written.toStdString();
    }
    // "to" is a string where a number belongs. The file is skipped as a whole, the reason starts
    // with the place of the fault, body[0].to, and no partial output may be left behind.
    folder.write(u"bad.bcc"_qs, "{\"body\":[{\"from\":1,\"to\":\"2\",\"content\":\"a\"}]}");
    const BatchSummary summary = convert({u"bad.bcc"_qs}, SubtitleFormat::Srt);
    EXPECT_EQ(summary.done, 0);
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_TRUE(summary.skipped[0].reason.startsWith(u"body[0].to："_qs))
        << summary.skipped[0].reason.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path(u"out/bad.srt"_qs)));
}

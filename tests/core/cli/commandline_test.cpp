/*
 * Checks the convert and info commands at two levels. Most conversion tests call runCommandLine()
 * in the test process, while those built on Program start the real executable to see its standard
 * streams and exit code. Expected files mostly come from asTheEditorSaves(), which reads and
 * writes through the same library functions as the editor, so the command line and the editor are
 * held to the same bytes. Each test writes into its own temporary folder, but the stored default
 * style is shared and has to be put back by a test that changes it. Exit code 1 means a file or
 * encoding failure, 2 a usage error.
 */
#include "cli/commandline.h"
#include "formats/assformat.h"
#include "formats/openedsubtitle.h"
#include "formats/srtformat.h"
#include "formats/subtitlefile.h"
#include "model/defaultstylesetting.h"

#include "support/testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString fixture(const char *name)
{
    return fixturePath(QStringLiteral("formats/") + QLatin1StringView(name));
}

class CommandLine : public testing::Test
{
protected:
    // Builds a path in the test's folder without creating anything, so it also serves for files
    // that must be missing.
    QString out(const char *name) const { return dir.filePath(QLatin1StringView(name)); }

    QTemporaryDir dir;
};

// --- Which arguments are commands -------------------------------------------------

TEST(CommandLineMode, commandsAndEditorStarts)
{
    // The first argument decides: "convert" after a file name does not make a command, and no
    // arguments at all start the editor.
    EXPECT_FALSE(isCommandLineMode({}));
    EXPECT_FALSE(isCommandLineMode({QStringLiteral("film.srt")}));
    EXPECT_FALSE(isCommandLineMode({QStringLiteral("a.ass"), QStringLiteral("convert")}));
    for (const char *command : {"convert", "info", "batch", "help", "--help", "-h"})
        EXPECT_TRUE(isCommandLineMode({QString::fromLatin1(command)})) << command;
}

// --- convert, in process ----------------------------------------------------------

// What the editor saves for |input|: read as it opens the file, written as it saves.
QByteArray asTheEditorSaves(const QString &input, SubtitleFormat output, OutputEncoding encoding)
{
    // Takes the data and the bytes without looking at errors, so it suits inputs that can be read
    // and encoded.
    return SubtitleFile::write(readSubtitleFile(input).data, output, encoding).bytes;
}

TEST_F(CommandLine, srtToAssByOutputExtension)
{
    EXPECT_EQ(runCommandLine({"convert", fixture("simplified.srt"), "-o", out("a.ass")}), 0);
    const QByteArray bytes = readFileBytes(out("a.ass"));
    // The expected bytes come from the same writer as the output, so a fault in it would show on
    // both sides. The literal lines below pin the format independently: 00:00:02,500 in SRT has to
    // become 0:00:02.50 in ASS.
    EXPECT_EQ(bytes, asTheEditorSaves(fixture("simplified.srt"), SubtitleFormat::Ass,
                                      OutputEncoding::Utf8));
    EXPECT_TRUE(bytes.contains("Style: Default,"));
    EXPECT_TRUE(bytes.contains("Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0000,0000,0000,,"));
}

TEST_F(CommandLine, srtInputTakesTheStoredDefaultStyle)
{
    // The value starts with a comma because it follows "Style: Default" directly, as the line
    // expected below shows.
    DefaultStyleSetting::store(QStringLiteral(",Test Font,30,&H00FFFFFF"));
    EXPECT_EQ(runCommandLine({"convert", fixture("simplified.srt"), "-o", out("a.ass")}), 0);
    EXPECT_TRUE(
        readFileBytes(out("a.ass")).contains("\r\nStyle: Default,Test Font,30,&H00FFFFFF\r\n"));
    // The setting outlives this test, so the built-in value is put back for the tests after it.
    // The checks above are EXPECT rather than ASSERT, so this line is reached even when they fail.
    DefaultStyleSetting::store(builtInDefaultStyleValue());
}

// The output format follows the extension unless --format is given. "b.txt" says nothing useful,
// so --format decides, in capitals here; "c.srt" with --format=ass holds a script, which shows
// that the option wins over the extension. Both ways of attaching a value, with a space and with
// an equals sign, are used.
TEST_F(CommandLine, assToSrtAndFormatOption)
{
    EXPECT_EQ(runCommandLine({"convert", fixture("script.ass"), "-o", out("b.srt")}), 0);
    EXPECT_EQ(readFileBytes(out("b.srt")),
              asTheEditorSaves(fixture("script.ass"), SubtitleFormat::Srt, OutputEncoding::Utf8));
    EXPECT_TRUE(readFileBytes(out("b.srt")).startsWith("1\r\n00:00:01,000 --> 00:00:02,500\r\n"));

    EXPECT_EQ(runCommandLine({"convert", fixture("script.ass"), "--output=" + out("b.txt"),
                              "--format", "SRT"}),
              0);
    EXPECT_EQ(readFileBytes(out("b.txt")), readFileBytes(out("b.srt")));
    EXPECT_EQ(
        runCommandLine({"convert", fixture("script.ass"), "-o", out("c.srt"), "--format=ass"}), 0);
    EXPECT_TRUE(readFileBytes(out("c.srt")).startsWith("[Script Info]\r\n"));
}

TEST_F(CommandLine, upperCaseSrtExtensionReadsAsSrt)
{
    QFile::copy(fixture("simplified.srt"), out("UPPER.SRT"));
    EXPECT_EQ(runCommandLine({"convert", out("UPPER.SRT"), "-o", out("x.SRT")}), 0);
    // Reading and writing give back the very bytes of the fixture, so it has to stay in the form
    // the writer produces, line ends included.
    EXPECT_EQ(readFileBytes(out("x.SRT")), readFileBytes(fixture("simplified.srt")));
}

struct EncodingCase
{
    // Serves as the value of --encoding and, without its dash, as the test's name.
    const char *name;
    OutputEncoding encoding;
};

class CommandLineEncoding : public CommandLine, public testing::WithParamInterface<EncodingCase>
{
};

TEST_P(CommandLineEncoding, writesWhatTheEditorSaves)
{
    // The input is in traditional characters because one fixture serves all the encodings, and
    // Big5 cannot hold the simplified ones.
    EXPECT_EQ(runCommandLine({"convert", fixture("traditional.srt"), "-o", out("t.srt"),
                              "--encoding", QString::fromLatin1(GetParam().name)}),
              0);
    EXPECT_EQ(
        readFileBytes(out("t.srt")),
        asTheEditorSaves(fixture("traditional.srt"), SubtitleFormat::Srt, GetParam().encoding));
}

// The built-in Default style names 微软雅黑, which Big5 lacks: a Big5 script names
// its traditional counterpart instead.
TEST_F(CommandLine, big5SpellsTheDefaultStyleFontInTraditionalChinese)
{
    EXPECT_EQ(runCommandLine({"convert", fixture("traditional.srt"), "-o", out("t.ass"),
                              "--encoding", "big5"}),
              0);
    // The output is in Big5, so the text searched for has to be encoded too; its UTF-8 bytes would
    // not be found there.
    const QByteArray font = encodeText(u"Style: Default,微軟正黑體", OutputEncoding::Big5).bytes;
    EXPECT_TRUE(readFileBytes(out("t.ass")).contains(font));
}

// SRT's tags are override blocks in ASS, and stay tags in SRT.
TEST_F(CommandLine, srtTagsBecomeOverrideBlocksInAss)
{
    EXPECT_EQ(runCommandLine({"convert", fixture("peculiar.srt"), "-o", out("p.ass")}), 0);
    // The line break inside the cue becomes \N, and an opening and a closing tag become separate
    // blocks, such as {\i1} and {\i0}. In SRT output the same cue keeps its <i> tags.
    EXPECT_TRUE(readFileBytes(out("p.ass"))
                    .contains(",{\\i1}Italic line{\\i0}\\Nand a {\\b1}second{\\b0} row\r\n"));
    EXPECT_EQ(runCommandLine({"convert", fixture("peculiar.srt"), "-o", out("p.srt")}), 0);
    EXPECT_TRUE(readFileBytes(out("p.srt")).contains("<i>Italic line</i>"));
}

// Any other character Big5 lacks fails the conversion, naming the style it sits in.
TEST_F(CommandLine, unencodableStyleIsNamed)
{
    QFile input(out("styled.ass"));
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    // The font name holds 简, which Big5 lacks, while the dialogue text is plain ASCII, so the
    // failure can come from the style alone.
    input.write("[V4+ Styles]\r\nStyle: Fancy,简体字体,20,&H00FFFFFF\r\n[Events]\r\n"
                "Dialogue: 0,0:00:01.00,0:00:02.00,Fancy,,0,0,0,,text\r\n");
    // Closed before it is read back through its path, since buffered bytes might otherwise not be
    // on disk yet.
    input.close();
    const SubtitleData data = readSubtitleFile(out("styled.ass")).data;
    // Calls the writer directly to see its message; the command run below is checked for its exit
    // code and for leaving no file.
    const EncodedText encoded =
        SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Big5);
    EXPECT_FALSE(encoded.ok);
    EXPECT_TRUE(encoded.error.contains(u"样式“Fancy”")) << encoded.error.toStdString();
    EXPECT_EQ(
        runCommandLine({"convert", out("styled.ass"), "-o", out("b.ass"), "--encoding", "big5"}),
        1);
    EXPECT_FALSE(QFileInfo::exists(out("b.ass")));
}

INSTANTIATE_TEST_SUITE_P(All, CommandLineEncoding,
                         testing::Values(EncodingCase{"utf-8", OutputEncoding::Utf8},
                                         EncodingCase{"gbk", OutputEncoding::Gbk},
                                         EncodingCase{"big5", OutputEncoding::Big5},
                                         EncodingCase{"gb18030", OutputEncoding::Gb18030},
                                         EncodingCase{"utf-16", OutputEncoding::Utf16}),
                         [](const testing::TestParamInfo<EncodingCase> &info) {
                             std::string name = info.param.name;
                             // GoogleTest does not accept a dash in a parameter name, so "utf-8"
                             // becomes "utf8" and "utf-16" becomes "utf16".
                             std::erase(name, '-');
                             return name;
                         });

// A failed conversion must neither create a new file nor damage one that exists, so the text has
// to be encoded before the output is replaced.
TEST_F(CommandLine, unencodableTextLeavesOutputUntouched)
{
    EXPECT_EQ(runCommandLine({"convert", fixture("simplified.srt"), "-o", out("new.srt"),
                              "--encoding", "big5"}),
              1);
    EXPECT_FALSE(QFileInfo::exists(out("new.srt")));

    QFile existing(out("old.srt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    EXPECT_EQ(runCommandLine({"convert", fixture("simplified.srt"), "-o", out("old.srt"),
                              "--encoding", "big5"}),
              1);
    EXPECT_EQ(readFileBytes(out("old.srt")), QByteArray("keep me"));
    // Hidden files are listed too, so a temporary file left behind would be noticed, as would
    // "new.srt" from the first attempt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.srt"});
}

TEST_F(CommandLine, fileErrorsExitOne)
{
    EXPECT_EQ(runCommandLine({"convert", out("missing.srt"), "-o", out("x.ass")}), 1);
    EXPECT_FALSE(QFileInfo::exists(out("x.ass")));
    EXPECT_EQ(runCommandLine({"info", out("missing.srt")}), 1);
    // Bytes in no usable character set.
    QFile binary(out("binary.srt"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The length is given because the sixth byte is zero: built from the literal alone, the array
    // would end after five bytes.
    binary.write(QByteArray("\x80\x81\x82\xFF\xFE\x00\x01", 7));
    binary.close();
    EXPECT_EQ(runCommandLine({"convert", out("binary.srt"), "-o", out("x.ass")}), 1);
    EXPECT_FALSE(QFileInfo::exists(out("x.ass")));
    // An output folder that does not exist.
    EXPECT_EQ(runCommandLine({"convert", fixture("simplified.srt"), "-o", out("no/such/x.ass")}),
              1);
}

struct UsageCase
{
    const char *name;
    // "IN" and "OUT" stand for the input fixture and the test's folder. These values are built
    // before a test has its folder, so the real paths are filled in by the test body.
    QStringList arguments;
};

class CommandLineUsage : public CommandLine, public testing::WithParamInterface<UsageCase>
{
};

TEST_P(CommandLineUsage, exitsTwoAndWritesNothing)
{
    QStringList arguments = GetParam().arguments;
    // Works on a copy, as the parameter is const. "OUT/a.ass" becomes a path in the test's folder.
    // The match is case-sensitive, so words like "info" and "convert" stay as they are.
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("OUT"), dir.path())
            .replace(QStringLiteral("IN"), fixture("simplified.srt"));
    EXPECT_EQ(runCommandLine(arguments), 2);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    All, CommandLineUsage,
    testing::Values(
        UsageCase{"noOutput", {"convert", "IN"}},
        UsageCase{"noInput", {"convert", "-o", "OUT/a.ass"}},
        UsageCase{"twoInputs", {"convert", "IN", "IN", "-o", "OUT/a.ass"}},
        UsageCase{"outputWithoutValue", {"convert", "IN", "-o"}},
        UsageCase{"unknownOption", {"convert", "IN", "-o", "OUT/a.ass", "--fast"}},
        UsageCase{"unknownFormat", {"convert", "IN", "-o", "OUT/a.ass", "--format", "sub"}},
        UsageCase{"lrcLastDurationNotANumber",
                  {"convert", "IN", "-o", "OUT/a.lrc", "--lrc-last-duration", "long"}},
        UsageCase{"lrcLastDurationZero",
                  {"convert", "IN", "-o", "OUT/a.lrc", "--lrc-last-duration", "0"}},
        UsageCase{"unknownEncoding", {"convert", "IN", "-o", "OUT/a.ass", "--encoding", "latin1"}},
        // WebVTT, BCC and TTML have one encoding; another asked for is refused.
        UsageCase{"gbkWebVtt", {"convert", "IN", "-o", "OUT/a.vtt", "--encoding", "gbk"}},
        UsageCase{"big5Bcc", {"convert", "IN", "-o", "OUT/a.json", "--encoding", "big5"}},
        UsageCase{"utf16Ttml", {"convert", "IN", "-o", "OUT/a.ttml", "--encoding", "utf-16"}},
        UsageCase{"gb18030NamedVtt",
                  {"convert", "IN", "-o", "OUT/a.txt", "--format", "vtt", "--encoding", "gb18030"}},
        UsageCase{"infoWithOption", {"info", "IN", "-o", "OUT/a.ass"}},
        UsageCase{"infoWithoutInput", {"info"}}, UsageCase{"unknownCommand", {"frobnicate"}},
        // Standard output has no extension to take the format from.
        UsageCase{"standardOutputWithoutFormat", {"convert", "IN", "-o", "-"}},
        UsageCase{"jsonWithValue", {"info", "IN", "--json=yes"}},
        UsageCase{"jsonOnConvert", {"convert", "IN", "-o", "OUT/a.ass", "--json"}}),
    [](const testing::TestParamInfo<UsageCase> &info) { return std::string(info.param.name); });

// --- The real program -------------------------------------------------------------

struct ProgramRun
{
    // Keeps -1 when the program times out or crashes, which matches none of the codes the tests
    // expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the executable to its end with |input| on its standard input and returns both output
// streams. With no |input| the program sees an empty standard input, which the test of an empty
// file uses.
ProgramRun runProgram(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral(CUELINE_BIN_DIR) + QStringLiteral("/cueline"), arguments);
    process.write(input);
    // Signals the end of the input. Without it a program reading "-" would wait for more until the
    // timeout below.
    process.closeWriteChannel();
    ProgramRun run;
    // On a timeout the outputs stay empty, and the process is killed when the local QProcess is
    // destroyed.
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class Program : public CommandLine
{
protected:
    // Skips instead of failing when the executable is missing, so the tests that run in process
    // still count on their own.
    void SetUp() override
    {
        if (!QFileInfo(QStringLiteral(CUELINE_BIN_DIR) + QStringLiteral("/cueline")).isExecutable())
            GTEST_SKIP() << "bin/cueline is not built";
    }
};

TEST_F(Program, helpDocumentsTheCommands)
{
    const ProgramRun run = runProgram({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char *text : {"cueline convert INPUT -o OUTPUT", "--format srt|ass",
                             "--encoding utf-8|gbk|big5|gb18030|utf-16", "cueline info INPUT"})
        EXPECT_TRUE(run.out.contains(QLatin1StringView(text))) << text;
    for (const char *text : {"cueline info INPUT [--json]", "commentLines", "durationMs"})
        EXPECT_TRUE(run.out.contains(QLatin1StringView(text))) << text;
    EXPECT_TRUE(run.err.isEmpty());
}

// The wording is compared in full, so a changed label breaks this test. An SRT file reports one
// style although the format has none, because reading supplies Default. Comment lines are counted
// apart from the subtitle lines: "keptvalues.ass" has 3 and 1.
TEST_F(Program, infoPrintsCharsetLinesAndStyles)
{
    const ProgramRun srt = runProgram({"info", fixture("simplified.srt")});
    EXPECT_EQ(srt.exitCode, 0);
    EXPECT_EQ(srt.out,
              QStringLiteral("字符集：UTF-8\n字幕行数：2\n样式数：1\n注释行数：0\n其他段落：无\n"));
    const ProgramRun ass = runProgram({"info", fixture("script.ass")});
    EXPECT_EQ(ass.out,
              QStringLiteral("字符集：UTF-8\n字幕行数：2\n样式数：2\n注释行数：0\n其他段落：无\n"));
    const ProgramRun kept = runProgram({"info", fixture("keptvalues.ass")});
    EXPECT_EQ(kept.out, QStringLiteral("字符集：UTF-8\n字幕行数：3\n样式数：1\n注释行数：1\n"
                                       "其他段落：Fonts、Aegisub Project Garbage\n"));
    const ProgramRun gbk =
        runProgram({"info", fixturePath(QStringLiteral("encodings/zh_hans_gb18030.srt"))});
    EXPECT_TRUE(gbk.out.startsWith(QStringLiteral("字符集：GB18030\n"))) << gbk.out.toStdString();
}

TEST_F(Program, convertWritesTheFile)
{
    const ProgramRun run = runProgram({"convert", fixture("simplified.srt"), "-o", out("p.ass")});
    EXPECT_EQ(run.exitCode, 0);
    // A successful conversion prints nothing on standard error, so scripts can take output there
    // as a sign of trouble.
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_EQ(
        readFileBytes(out("p.ass")),
        asTheEditorSaves(fixture("simplified.srt"), SubtitleFormat::Ass, OutputEncoding::Utf8));
}

TEST_F(Program, anEncodingTheFormatHasNotIsRefusedWithTheReason)
{
    const ProgramRun gbk =
        runProgram({"convert", fixture("simplified.srt"), "-o", out("p.vtt"), "--encoding", "gbk"});
    // Refused as a usage error with code 2, unlike text that does not fit an encoding, which gives
    // code 1.
    EXPECT_EQ(gbk.exitCode, 2);
    EXPECT_EQ(gbk.err, QStringLiteral("cueline: WebVTT 只用 UTF-8 编码，不能用 --encoding gbk\n"))
        << gbk.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("p.vtt")));
    // The same command with utf-8 goes through, so it is the value that is refused and not the
    // option as such.
    const ProgramRun utf8 = runProgram(
        {"convert", fixture("simplified.srt"), "-o", out("p.vtt"), "--encoding", "utf-8"});
    EXPECT_EQ(utf8.exitCode, 0) << utf8.err.toStdString();
}

TEST_F(Program, errorsAreOneLineOnStandardError)
{
    const ProgramRun encoding = runProgram(
        {"convert", fixture("simplified.srt"), "-o", out("p.srt"), "--encoding", "big5"});
    EXPECT_EQ(encoding.exitCode, 1);
    // Exactly one line break, so the message is neither split over several lines nor left without
    // its end.
    EXPECT_EQ(encoding.err.count(u'\n'), 1);
    // The message names the character with its code point and the number of the cue, which is what
    // a user needs to find it in the file.
    EXPECT_TRUE(encoding.err.contains(QStringLiteral("“简”(U+7B80)")))
        << encoding.err.toStdString();
    EXPECT_TRUE(encoding.err.contains(QStringLiteral("第 1 条字幕中的字符")))
        << encoding.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("p.srt")));

    const ProgramRun usage = runProgram({"convert", fixture("simplified.srt")});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err.count(u'\n'), 1);
    EXPECT_TRUE(usage.out.isEmpty());

    const ProgramRun missing = runProgram({"info", out("missing.ass")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.count(u'\n'), 1);
}

// --- Standard streams, skipped rows ---------------------------------------------

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure too. The file is closed on return, so a program started
    // afterwards sees the whole content.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Standard input has no extension, so the format has to be recognised from the content: the script
// passed to "info -" still reports its 2 styles. The output format cannot be found that way and is
// given with --format.
TEST_F(Program, dashReadsStandardInputAndWritesStandardOutput)
{
    const QByteArray srt = readFileBytes(fixture("simplified.srt"));
    const ProgramRun run = runProgram({"convert", "-", "-o", "-", "--format", "ass"}, srt);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toUtf8(), asTheEditorSaves(fixture("simplified.srt"), SubtitleFormat::Ass,
                                                 OutputEncoding::Utf8));
    const ProgramRun info = runProgram({"info", "-"}, readFileBytes(fixture("script.ass")));
    EXPECT_EQ(info.out, u"字符集：UTF-8\n字幕行数：2\n样式数：2\n注释行数：0\n其他段落：无\n"_qs);
}

TEST_F(Program, standardOutputWithoutFormatIsAUsageError)
{
    const ProgramRun run = runProgram({"convert", fixture("simplified.srt"), "-o", "-"});
    EXPECT_EQ(run.exitCode, 2);
    // Standard output stays empty on the error, so a program reading from the pipe does not take
    // the message for subtitles.
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, u"cueline: 写到标准输出（-o -）时需要 --format srt 或 --format ass\n"_qs);
}

// Text that does not parse is reported here and gives an empty object, so the caller's comparisons
// fail as well. EXPECT is used because a function returning a value cannot use ASSERT.
QJsonObject jsonObject(const ProgramRun &run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    // The object has to be the last thing printed, closed by a line break.
    EXPECT_TRUE(run.out.endsWith(u"}\n"_qs)) << run.out.toStdString();
    return document.object();
}

TEST_F(Program, infoJsonIsOneObject)
{
    const ProgramRun run = runProgram({"info", "--json", fixture("keptvalues.ass")});
    EXPECT_EQ(run.exitCode, 0);
    // The whole object is compared, so a key added or dropped later needs a change here; the order
    // of the keys does not matter. The duration is the last time minus the first: 4.560 s - 0 s =
    // 4560 ms.
    const QJsonObject expected{
        {u"encoding"_qs, u"UTF-8"_qs},
        {u"format"_qs, u"ass"_qs},
        {u"lines"_qs, 3},
        {u"commentLines"_qs, 1},
        {u"styles"_qs, QJsonArray{u"Default"_qs}},
        {u"otherSections"_qs, QJsonArray{u"Fonts"_qs, u"Aegisub Project Garbage"_qs}},
        // The negative start counts as 0; the comment line's times count not at all.
        {u"firstTime"_qs, u"00:00:00,000"_qs},
        {u"lastTime"_qs, u"00:00:04,560"_qs},
        {u"duration"_qs, u"00:00:04,560"_qs},
        {u"durationMs"_qs, 4560},
    };
    EXPECT_EQ(jsonObject(run), expected);
}

TEST_F(Program, infoJsonOfStandardInputAndOfAnEmptyFile)
{
    // Here --json follows the input and below it precedes it; both orders are accepted.
    const ProgramRun srt =
        runProgram({"info", "-", "--json"}, readFileBytes(fixture("simplified.srt")));
    const QJsonObject fromInput = jsonObject(srt);
    EXPECT_EQ(fromInput.value(u"format"_qs), u"srt"_qs);
    EXPECT_EQ(fromInput.value(u"firstTime"_qs), u"00:00:01,000"_qs);

    // Nothing is passed as input, so the program reads zero bytes. That is a valid file without
    // lines, not an error, and it still has the Default style.
    const ProgramRun empty = runProgram({"info", "--json", "-"});
    EXPECT_EQ(empty.exitCode, 0);
    const QJsonObject nothing = jsonObject(empty);
    EXPECT_EQ(nothing.value(u"lines"_qs), 0);
    EXPECT_EQ(nothing.value(u"styles"_qs), QJsonArray{u"Default"_qs});
    // isNull() is true for a JSON null but not for a missing key, so the four keys have to be
    // present even when there are no times.
    for (const char *key : {"firstTime", "lastTime", "duration", "durationMs"})
        EXPECT_TRUE(nothing.value(QLatin1StringView(key)).isNull()) << key;
}

TEST_F(Program, skippedRowsAreNamedOnStandardError)
{
    ASSERT_TRUE(writeBytes(out("bad.ass"),
                           "[Events]\r\n"
                           "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\r\n"
                           "Dialogue: 0,0:0x:03.00,0:00:04.00,Default,,0,0,0,,b\r\n"
                           "Dialogue: 0,0:00:05.00\r\n"
                           "Dialogue: 0,0:00:07.00,0:00:08.00,Default,,0,0,0,,c\r\n"));
    const ProgramRun info = runProgram({"info", out("bad.ass")});
    // Skipped rows are a warning: the exit code stays 0 and the sound rows are still used, in
    // convert as in info.
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains(u"字幕行数：2")) << info.out.toStdString();
    EXPECT_TRUE(info.err.contains(u"跳过 2 行（第 3、4 行）")) << info.err.toStdString();
    const ProgramRun convert = runProgram({"convert", out("bad.ass"), "-o", out("good.srt")});
    EXPECT_EQ(convert.exitCode, 0);
    EXPECT_TRUE(convert.err.contains(u"跳过 2 行（第 3、4 行）")) << convert.err.toStdString();
}

} // namespace

namespace {

// The peak resident size of `cueline info PATH`, in kilobytes; -1 when unmeasured.
qint64 infoPeakKb(const QString &path, const QString &folder)
{
    // Measured by the external time program, so the figure belongs to the child process and not to
    // the test itself.
    const QString time = u"/usr/bin/time"_qs;
    if (!QFileInfo(time).isExecutable())
        return -1;
    // The report goes to a file of its own, apart from what the command prints, and a second
    // measurement overwrites it.
    const QString report = folder + u"/time-report"_qs;
    QProcess process;
    process.start(time, {u"-f"_qs, u"%M"_qs, u"-o"_qs, report,
                         QStringLiteral(CUELINE_BIN_DIR "/cueline"), u"info"_qs, path});
    // time passes on the exit code of the command it runs, so a failed info also counts as
    // unmeasured.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    const QByteArray text = readFileBytes(report).trimmed();
    // Takes the last line, where the figure stands should another message come before it. With a
    // single line lastIndexOf() gives -1, and -1 + 1 = 0 takes the whole text.
    return text.mid(text.lastIndexOf('\n') + 1).toLongLong();
}

} // namespace

// info counts the lines a batch at a time instead of holding them all as lines.
TEST_F(Program, infoTakesMemoryInProportionToTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer adds a good deal of memory of its own, which would drown the figure being
    // checked.
    GTEST_SKIP() << "the plain build measures memory";
#endif
    // One cue is 3 + 31 + 7 + 2 = 43 bytes, so 8388608 / 43 gives 195083 cues, or 8388569 bytes.
    // Many short cues make the cost per line weigh heavily against the size of the file.
    const QByteArray cue = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n";
    const QByteArray cues = cue.repeated((8 << 20) / cue.size());
    ASSERT_TRUE(writeBytes(out("cues.srt"), cues));
    ASSERT_TRUE(writeBytes(out("empty.srt"), ""));
    // The peak for an empty file is the cost of the program itself, which differs between machines
    // and is therefore measured rather than fixed.
    const qint64 baselineKb = infoPeakKb(out("empty.srt"), dir.path());
    if (baselineKb < 0)
        GTEST_SKIP() << "peak memory cannot be measured here";
    // Allows six times the file's size on top of that baseline: 6 * 8388569 / 1024 = 49151 KB,
    // about 48 MB. Holding the 195083 lines as objects at once would cost far more per cue than
    // its 43 bytes, and this limit is there to catch it.
    EXPECT_LT(infoPeakKb(out("cues.srt"), dir.path()), baselineKb + 6 * cues.size() / 1024);
}

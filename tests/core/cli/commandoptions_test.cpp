// The command line as a user types it: one option syntax in every command, help in
// every command, and nothing unknown ever opening the window.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the built programs as child processes and judges them from outside, by exit code, output
// streams and the files they leave. The tests call cueline() or cconv(), both of which pass
// through runProgram(), and read the Result it returns. The tests that need files on disk use the
// CommandOptions fixture, whose temporary folder holds inputs and outputs alike. Across the cases,
// exit 0 means done, 1 means the work failed or was declined, and 2 means the command line itself
// was refused.
struct Result
{
    // Stays -1 when the program did not start, crashed or ran out of time, so it matches none of
    // the codes 0, 1 and 2 that the tests expect.
    int exitCode = -1;
    // Kept as raw bytes, because some tests compare line ends and encoded text exactly; only the
    // messages in err are decoded.
    QByteArray out;
    QString err;
};

// One of the programs, |input| on its standard input, without a display: a command
// line that reached the window would say so ("没有图形显示") and exit 1.
Result runProgram(const char *name, const QStringList &arguments, const QByteArray &input,
                  const QProcessEnvironment &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An inherited platform such as "offscreen" would let a window open without a display, and the
    // missing-display message the tests look for would not appear.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Merged after the removals, so a caller's variables win over both the inherited values and
    // the ones just removed.
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CUELINE_BIN_DIR "/") + QLatin1String(name), arguments);
    process.write(input);
    // Gives the child its end of input. Without it, a program reading "-" would wait for more
    // until the time limit.
    process.closeWriteChannel();
    Result run;
    // A failed start also ends here, since waitForFinished() then returns false. The streams are
    // left empty, and a child still running is killed when process is destroyed.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

Result cueline(const QStringList &arguments, const QByteArray &input = {},
               const QProcessEnvironment &extra = {})
{
    return runProgram("cueline", arguments, input, extra);
}

Result cconv(const QStringList &arguments, const QByteArray &input = {})
{
    return runProgram("cconv", arguments, input);
}

// Has CRLF row ends and a closing blank row, as the writer produces them, so an SRT to SRT run
// must return the same 44 bytes. Both characters are the same in simplified and traditional
// Chinese, so a script conversion leaves them alone too.
const QByteArray srt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n你好\r\n\r\n";

class CommandOptions : public testing::Test
{
protected:
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Writes the sample anew and returns its path. The file is flushed and closed as the local
    // QFile goes out of scope, before the caller can start a program on it. A failed open is only
    // an EXPECT, because ASSERT cannot be used in a function that returns a value.
    QString input()
    {
        QFile file(path("in.srt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(srt);
        return file.fileName();
    }

    // Made anew for each test and removed with it, so tests can reuse names such as "in.srt"
    // without meeting each other's files.
    QTemporaryDir folder;
};

struct RefusedCase
{
    // Becomes the last part of the test's name, so it has to be unique in the suite and hold only
    // letters, digits and underscores.
    const char *name;
    QStringList arguments;
    // UTF-8 text that must occur somewhere in the error output; the rest of the message is free to
    // change.
    const char *said;
};

class RefusedCommandLine : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedCommandLine, ExitsTwoWithTheReasonAndTheUsageAndNoWindow)
{
    const Result run = cueline(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().said))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"用法")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"图形显示")) << "the window was asked for";
}

// An option is judged by the command it stands under: "--json" is unknown without a command, while
// "info" knows it and refuses only the value in "--json=1". A first word that is no known command
// is reported as a misspelt one, as with "convrt".
INSTANTIATE_TEST_SUITE_P(
    Words, RefusedCommandLine,
    testing::Values(
        RefusedCase{"shortOption", {"-v"}, "未知的选项 -v"},
        RefusedCase{"longOption", {"--bogus"}, "未知的选项 --bogus"},
        RefusedCase{"optionOfACommand", {"--json", "x.srt"}, "未知的选项 --json"},
        RefusedCase{"optionAfterAFile", {"a.srt", "--bogus"}, "未知的选项 --bogus"},
        RefusedCase{"misspeltCommand", {"convrt", "a.srt"}, "未知的命令 convrt"},
        RefusedCase{
            "convertUnknownOption", {"convert", "a.srt", "-o", "b.ass", "-x"}, "未知的选项 -x"},
        RefusedCase{"convertMissingValue", {"convert", "a.srt", "-o"}, "选项 -o 缺少取值"},
        RefusedCase{"infoFlagWithValue", {"info", "a.srt", "--json=1"}, "选项 --json 不带取值"}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST(CommandHelp, EveryCommandAnswersHelpAndH)
{
    // The empty list stands for the program without a command, and the two-word lists check that
    // help is also answered below "batch" and "fonts".
    for (const QStringList &command :
         {QStringList{}, QStringList{"convert"}, QStringList{"info"}, QStringList{"batch"},
          QStringList{"batch", "convert"}, QStringList{"fonts"}, QStringList{"fonts", "check"},
          QStringList{"burn"}}) {
        for (const char *help : {"--help", "-h"}) {
            const Result run = cueline(command + QStringList{QString::fromLatin1(help)});
            SCOPED_TRACE((command.join(u' ') + u' ' + QLatin1String(help)).toStdString());
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(QString::fromUtf8(run.out).contains(u"用法")) << run.out.toStdString();
        }
    }
}

// Unknown words never load the editor library, let alone open a window.
TEST(CommandHelp, AnUnknownOptionLoadsNoWindowLibrary)
{
    QProcessEnvironment debug;
    // Makes the glibc loader report the libraries it looks for on standard error, so run.err holds
    // that report together with the program's own message.
    debug.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const Result run = cueline({"--bogus"}, {}, debug);
    EXPECT_EQ(run.exitCode, 2);
    // Proves the report is there at all. Without this check, the two absences below would also
    // hold on a system that ignores LD_DEBUG.
    EXPECT_TRUE(run.err.contains(u"libQt6Core")) << "LD_DEBUG lists what is loaded";
    EXPECT_FALSE(run.err.contains(u"libcueline_editor"));
    EXPECT_FALSE(run.err.contains(u"libQt6Widgets"));
}

TEST_F(CommandOptions, EverySpellingOfTheOutputOptionWrites)
{
    const QString in = input();
    // Each spelling writes to a name of its own, so a spelling that wrote nothing cannot hide
    // behind the file of another.
    const QStringList spellings[] = {{"-o", path("a.ass")},
                                     {"-o" + path("b.ass")},
                                     {"--output", path("c.ass")},
                                     {"--output=" + path("d.ass")}};
    for (const QStringList &spelling : spellings) {
        const Result run = cueline(QStringList{"convert", in} + spelling);
        EXPECT_EQ(run.exitCode, 0) << spelling.join(u' ').toStdString() << run.err.toStdString();
    }
    for (const char *name : {"a.ass", "b.ass", "c.ass", "d.ass"})
        EXPECT_TRUE(QFile::exists(path(name))) << name;
}

TEST_F(CommandOptions, DashIsStandardInputAndOutput)
{
    // "-" has no extension to take a format from, so "--format" has to name it.
    const Result run = cueline({"convert", "-", "-o", "-", "--format", "srt"}, srt);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, srt);
    const Result info = cueline({"info", "-", "--json"}, srt);
    EXPECT_TRUE(info.out.contains("\"lines\":1")) << info.out.toStdString();
}

TEST_F(CommandOptions, AnOutputNoFormatIsWrittenForIsRefusedUnlessTheFormatIsGiven)
{
    const QString in = input();
    // Neither an unsupported extension nor a missing one may fall back to some default format, and
    // the refusal has to come before the file is created.
    for (const char *name : {"x.sub", "x.txt", "x"}) {
        const Result run = cueline({"convert", in, "-o", path(name)});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_TRUE(run.err.contains(u"--format")) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path(name))) << name;
    }
    // The same "x.txt" is accepted once the format is named, and the size check shows that the
    // whole 44 bytes arrived.
    EXPECT_EQ(cueline({"convert", in, "-o", path("x.txt"), "--format", "srt"}).exitCode, 0);
    EXPECT_EQ(QFile(path("x.txt")).size(), srt.size());
}

TEST_F(CommandOptions, NoOverwriteLeavesAnExistingOutput)
{
    const QString in = input();
    QFile existing(path("kept.srt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    // Flushes "kept" to disk before the program looks at the file, and lets the same QFile be
    // opened again for reading below.
    existing.close();
    for (const char *flag : {"-n", "--no-overwrite"}) {
        const Result run =
            cueline({"convert", in, "-o", path("kept.srt"), QString::fromLatin1(flag)});
        // The command line is well formed, so declining to overwrite counts as failed work, 1, and
        // not as a usage mistake, 2.
        EXPECT_EQ(run.exitCode, 1) << flag;
        EXPECT_TRUE(run.err.contains(u"已存在")) << run.err.toStdString();
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "kept");
    // The flag protects only what exists: a new name is written as usual, also with the flag ahead
    // of "-o".
    EXPECT_EQ(cueline({"convert", in, "-n", "-o", path("new.srt")}).exitCode, 0);
}

// "You’re" in windows-1252, which uchardet alone would read in a Mac set.
TEST_F(CommandOptions, InputEncodingReplacesDetection)
{
    const QByteArray latin = "1\r\n00:00:01,000 --> 00:00:02,000\r\nYou\x92re late\r\n\r\n";
    // The set named here is wrong for the text on purpose. Byte 0x92 is "í" in it, so "Youíre" can
    // only come from obeying the option, not from a good guess.
    const Result read = cueline(
        {"convert", "-", "-o", "-", "--format", "srt", "--input-encoding", "MAC-CENTRALEUROPE"},
        latin);
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(read.out).contains(u"Youíre")) << "the named set is used";
    const Result info = cueline({"info", "-", "--input-encoding=windows-1252"}, latin);
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(u"windows-1252")) << info.out.toStdString();

    // A lone 0x92 is a continuation byte with nothing before it, so the text is not valid UTF-8.
    // The set is known but the decoding fails, hence 1; the unknown name below is a usage mistake,
    // hence 2.
    const Result invalid = cueline({"info", "-", "--input-encoding", "UTF-8"}, latin);
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_TRUE(invalid.err.contains(u"无法以 UTF-8 解码")) << invalid.err.toStdString();
    const Result unknown = cueline({"info", "-", "--input-encoding", "no-such-set"}, latin);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(u"未知的字符集")) << unknown.err.toStdString();
}

} // namespace

namespace {

// cconv spells its options as cueline does, has help, and takes "-" for the
// standard streams instead of a file named "-".
TEST(CconvOptions, SpellingsHelpAndStandardStreams)
{
    for (const char *help : {"--help", "-h"}) {
        const Result run = cconv({QString::fromLatin1(help)});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(QString::fromUtf8(run.out).contains(u"用法")) << help;
    }
    const Result unknown = cconv({"--bogus"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(u"未知的选项 --bogus")) << unknown.err.toStdString();

    const QByteArray simplified = "1\r\n00:00:01,000 --> 00:00:02,000\r\n这是简体\r\n\r\n";
    for (const QStringList &spelling :
         {QStringList{"-o", "-", "-t", "utf8-tw"}, QStringList{"-o-", "-tutf8-tw"},
          QStringList{"--output=-", "--to=utf8-tw"},
          QStringList{"--output", "-", "--to", "utf8-tw"}}) {
        const Result run = cconv(spelling + QStringList{"-"}, simplified);
        EXPECT_EQ(run.exitCode, 0) << spelling.join(u' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(QString::fromUtf8(run.out).contains(u"這是簡體"))
            << spelling.join(u' ').toStdString();
    }
    // The child inherits the working directory of the tests, so a "-" taken for a file name would
    // turn up here.
    EXPECT_FALSE(QFile::exists(QStringLiteral("-")));

    const QByteArray big5 =
        "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xb3\x6f\xac\x4f\r\n\r\n"; // 這是
    // The result needs both steps: the Big5 bytes must be decoded to 這是, then converted to the
    // simplified 这是.
    const Result named = cconv({"-o", "-", "-t", "utf8-cn", "--input-encoding", "Big5", "-"}, big5);
    EXPECT_EQ(named.exitCode, 0) << named.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(named.out).contains(u"这是")) << named.out.toStdString();
}

} // namespace

namespace {

// A batch run as one JSON object, with each file's result and reason, also when
// files fail; --quiet leaves only the problems.
TEST_F(CommandOptions, BatchRunsAnswerInJsonOrQuietly)
{
    const QString good = input();
    QFile plain(path("plain.srt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no subtitle here\n");
    plain.close();

    const Result json = cueline(
        {"batch", "convert", "--to=ass", "-o" + path("out"), "--json", good, plain.fileName()});
    // One failed file makes the whole run exit 1, although the other file was converted and is
    // counted in "done".
    EXPECT_EQ(json.exitCode, 1);
    const QJsonObject run = QJsonDocument::fromJson(json.out).object();
    EXPECT_EQ(run.value(u"operation").toString(), u"convert");
    EXPECT_EQ(run.value(u"done").toInt(), 1);
    const QJsonArray files = run.value(u"files").toArray();
    // Stops the test here if an entry is missing, since at() below must not be called past the
    // end. The entries are expected in the order of the arguments.
    ASSERT_EQ(files.size(), 2) << json.out.toStdString();
    EXPECT_TRUE(files.at(0).toObject().value(u"ok").toBool());
    EXPECT_FALSE(files.at(1).toObject().value(u"ok").toBool());
    EXPECT_EQ(files.at(1).toObject().value(u"reason").toString(), u"未找到字幕行");
    EXPECT_TRUE(json.err.isEmpty()) << "the object says it all: " << json.err.toStdString();

    const Result quiet = cueline({"batch", "utf8", "--quiet", "-o", path("out2"), good});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_TRUE(quiet.out.isEmpty()) << quiet.out.toStdString();
    EXPECT_TRUE(quiet.err.isEmpty()) << "no progress into a pipe: " << quiet.err.toStdString();
    // The test never creates "out2": the run has to make the folder, and the file keeps its
    // input's name.
    EXPECT_TRUE(QFile::exists(path("out2/in.srt")));
}

} // namespace

namespace {

// A batch run reads every file in the set it is given, converters included.
TEST_F(CommandOptions, BatchOperationsTakeTheInputEncoding)
{
    QFile big5(path("big5.srt"));
    ASSERT_TRUE(big5.open(QIODevice::WriteOnly));
    big5.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n\xb3\x6f\xac\x4f\r\n\r\n"); // 這是
    big5.close();
    // The output is relative to the test's folder, and its directory part is also what "-o"
    // receives. Only "convert" changes the extension; the other two operations keep "big5.srt".
    const struct
    {
        QStringList operation;
        const char *output;
        const char *text;
    } runs[] = {{{"utf8"}, "utf8/big5.srt", "這是"},
                {{"convert", "--to", "ass"}, "ass/big5.ass", "這是"},
                {{"chinese", "--to", "cn"}, "cn/big5.srt", "这是"}};
    for (const auto &run : runs) {
        // Drops the last part of the path, so ".../utf8/big5.srt" gives ".../utf8". This local
        // hides the fixture's folder, but path() still uses the member.
        const QString folder = path(run.output).section(u'/', 0, -2);
        const Result result =
            cueline(QStringList{"batch"} + run.operation +
                    QStringList{"-o", folder, "--input-encoding=Big5", big5.fileName()});
        SCOPED_TRACE(run.operation.join(u' ').toStdString());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        QFile written(path(run.output));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(QString::fromUtf8(run.text)));
    }
    // 0xB3 cannot begin a UTF-8 character, so the named set must fail and not be replaced quietly
    // by a detected one.
    const Result wrong = cueline(
        {"batch", "utf8", "-o", path("wrong"), "--input-encoding", "UTF-8", big5.fileName()});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(u"无法以 UTF-8 解码")) << wrong.err.toStdString();
}

} // namespace

namespace {

// /dev/stdout into a pipe is standard output, not a file in a folder to replace.
TEST_F(CommandOptions, DevStdoutIntoAPipeIsStandardOutput)
{
    const Result run = cueline({"convert", input(), "-o", "/dev/stdout", "--format", "srt"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, srt);
    // Covers both device names at once. The text has no character that differs between the
    // scripts, so the input bytes must come back unchanged.
    const Result converted = cconv({"-o", "/dev/stdout", "-t", "utf8-tw", "/dev/stdin"}, srt);
    EXPECT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    EXPECT_EQ(converted.out, srt);
}

} // namespace

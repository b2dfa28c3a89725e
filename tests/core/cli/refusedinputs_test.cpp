// The real programs on files they cannot convert: each is refused with exit 1 and
// its reason, and neither the input nor any output is created or changed. Files that
// really hold nothing (an empty file, a script without events) still convert.
#include "support/hostilefiles.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CUELINE_BIN_DIR "/") + program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray hostile(const char *name, bool srt)
{
    for (const HostileFile &file : hostileFiles()) {
        if (qstrcmp(file.name, name) == 0)
            return file.contents(srt);
    }
    ADD_FAILURE() << "no hostile file " << name;
    return {};
}

QByteArray lineWithoutNewline(bool)
{
    return QByteArray(3 << 20, 'x');
}

QByteArray utf16OddWithoutMark(bool srt)
{
    return HostileFileContents::utf16WithoutMark(srt, false) + 'x';
}

QByteArray bareScript(bool)
{
    return "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n";
}

struct InputCase
{
    const char *name;
    QByteArray (*contents)(bool srt);
    const char *input;     // file name in the test folder
    QStringList arguments; // IN: the input, HERE: its folder, OUT: the output folder
    int exitCode;
    const char *words; // in the message of a refusal
    friend std::ostream &operator<<(std::ostream &out, const InputCase &c) { return out << c.name; }
};

QByteArray utf16MarkBeforeUtf8(bool srt)
{
    return hostile("utf16le_bom_before_utf8", srt);
}

QByteArray plainText(bool srt)
{
    return hostile("plain_text", srt);
}

QByteArray empty(bool)
{
    return {};
}

class RefusedInputs : public testing::TestWithParam<InputCase>
{
protected:
    QTemporaryDir folder;
};

} // namespace

TEST_P(RefusedInputs, AreRefusedWithTheirReasonAndNothingIsWritten)
{
    const InputCase &c = GetParam();
    const QString input = folder.filePath(QString::fromLatin1(c.input));
    const QByteArray before = c.contents(input.endsWith(u".srt"_qs));
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    const QString output = folder.filePath(u"out"_qs);
    ASSERT_TRUE(QDir().mkpath(output));
    QStringList arguments;
    for (const QString &argument : c.arguments) {
        if (argument == u"IN")
            arguments.append(input);
        else if (argument == u"HERE")
            arguments.append(folder.path());
        else if (argument.startsWith(u"OUT"))
            arguments.append(output + argument.mid(3));
        else
            arguments.append(argument);
    }
    const QString program = arguments.takeFirst();
    const ProgramRun run = runProgram(program, arguments);

    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(readFileBytes(input), before);
    const QStringList written = QDir(output).entryList(QDir::Files | QDir::Hidden);
    if (c.exitCode == 0) {
        EXPECT_EQ(written.size(), 1);
        return;
    }
    EXPECT_TRUE(written.isEmpty()) << written.join(u' ').toStdString();
    EXPECT_TRUE(run.err.contains(input)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.words))) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInputs,
    testing::Values(
        InputCase{"ConvertInPlaceUtf16MarkBeforeUtf8",
                  utf16MarkBeforeUtf8,
                  "x.srt",
                  {u"cueline"_qs, u"convert"_qs, u"IN"_qs, u"-o"_qs, u"IN"_qs},
                  1,
                  "无法解码"},
        InputCase{"ConvertInPlacePlainText",
                  plainText,
                  "x.srt",
                  {u"cueline"_qs, u"convert"_qs, u"IN"_qs, u"-o"_qs, u"IN"_qs},
                  1,
                  "未找到字幕行"},
        InputCase{"ConvertPlainTextReadAsScript",
                  plainText,
                  "x.txt",
                  {u"cueline"_qs, u"convert"_qs, u"IN"_qs, u"-o"_qs, u"OUT/x.srt"_qs},
                  1,
                  "未找到字幕行"},
        InputCase{"ConvertALineWithoutNewline",
                  lineWithoutNewline,
                  "x.srt",
                  {u"cueline"_qs, u"convert"_qs, u"IN"_qs, u"-o"_qs, u"OUT/x.ass"_qs},
                  1,
                  "未找到字幕行"},
        InputCase{"ConvertUtf16OfOddLengthWithoutMark",
                  utf16OddWithoutMark,
                  "x.srt",
                  {u"cueline"_qs, u"convert"_qs, u"IN"_qs, u"-o"_qs, u"OUT/x.ass"_qs},
                  1,
                  "未找到字幕行"},
        InputCase{"InfoPlainText",
                  plainText,
                  "x.srt",
                  {u"cueline"_qs, u"info"_qs, u"IN"_qs},
                  1,
                  "未找到字幕行"},
        InputCase{"BatchConvertPlainText",
                  plainText,
                  "x.srt",
                  {u"cueline"_qs, u"batch"_qs, u"convert"_qs, u"--to"_qs, u"ass"_qs, u"-o"_qs,
                   u"OUT"_qs, u"IN"_qs},
                  1,
                  "未找到字幕行"},
        InputCase{"BatchConvertUtf16MarkBeforeUtf8",
                  utf16MarkBeforeUtf8,
                  "x.ass",
                  {u"cueline"_qs, u"batch"_qs, u"convert"_qs, u"--to"_qs, u"srt"_qs, u"-o"_qs,
                   u"OUT"_qs, u"IN"_qs},
                  1,
                  "无法解码"},
        InputCase{"BatchUtf8Utf16MarkBeforeUtf8",
                  utf16MarkBeforeUtf8,
                  "x.srt",
                  {u"cueline"_qs, u"batch"_qs, u"utf8"_qs, u"-o"_qs, u"OUT"_qs, u"IN"_qs},
                  1,
                  "无法解码"},
        InputCase{"BatchUtf8IntoTheInputsOwnFolder",
                  utf16MarkBeforeUtf8,
                  "x.srt",
                  {u"cueline"_qs, u"batch"_qs, u"utf8"_qs, u"-o"_qs, u"HERE"_qs, u"IN"_qs},
                  1,
                  "无法解码"},
        InputCase{"CconvUtf16MarkBeforeUtf8",
                  utf16MarkBeforeUtf8,
                  "x.srt",
                  {u"cconv"_qs, u"-o"_qs, u"OUT/x.srt"_qs, u"-t"_qs, u"utf8-tw"_qs, u"IN"_qs},
                  1,
                  "无法解码"},
        InputCase{"ConvertAnEmptyFile",
                  empty,
                  "x.srt",
                  {u"cueline"_qs, u"convert"_qs, u"IN"_qs, u"-o"_qs, u"OUT/x.ass"_qs},
                  0,
                  ""},
        InputCase{"ConvertAScriptWithoutEvents",
                  bareScript,
                  "x.ass",
                  {u"cueline"_qs, u"convert"_qs, u"IN"_qs, u"-o"_qs, u"OUT/x.srt"_qs},
                  0,
                  ""},
        InputCase{"BatchConvertAScriptWithoutEvents",
                  bareScript,
                  "x.ass",
                  {u"cueline"_qs, u"batch"_qs, u"convert"_qs, u"--to"_qs, u"ass"_qs, u"-o"_qs,
                   u"OUT"_qs, u"IN"_qs},
                  0,
                  ""}),
    [](const testing::TestParamInfo<InputCase> &info) { return std::string(info.param.name); });

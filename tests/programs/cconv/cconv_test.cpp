// The real cconv program: what it writes, and what it refuses to write through.
#include "support/smalldisk.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Minus one stands for a run that gave no usable exit code: it did not finish in time or it
// crashed. It can't be mistaken for success or for the 1 that cconv returns on a failed write.
struct CconvRun
{
    int exitCode = -1;
    QString err;
};

// Runs the built program as a separate process inside a temporary folder. Tests give it an input
// and options through run(), then look at the exit code, the error output and the bytes on disk.
class Cconv : public testing::Test
{
protected:
    void SetUp() override
    {
        // A build may leave the program out, so its absence skips the tests instead of failing
        // them.
        if (!QFileInfo(program()).isExecutable())
            GTEST_SKIP() << "bin/cconv is not built";
        input = folder.filePath(u"in.srt"_qs);
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n简体字\r\n\r\n");
    }

    static QString program() { return QStringLiteral(CUELINE_BIN_DIR "/cconv"); }

    CconvRun run(const QStringList &arguments) { return runWith(program(), arguments); }

    // Takes the program as an argument so that cconv can also be run under another one, as the
    // memory test does.
    CconvRun runWith(const QString &executable, const QStringList &arguments)
    {
        QProcess process;
        // Lets arguments name files relative to the temporary folder, which the test of "--"
        // relies on.
        process.setWorkingDirectory(folder.path());
        process.start(executable, arguments);
        CconvRun result;
        // After a minute the default result goes back, with -1 and an empty error text. QProcess
        // kills a child that is still running when it is destroyed, so none is left behind.
        if (!process.waitForFinished(60000))
            return result;
        // exitCode() means something only after a normal exit; a crash is turned into -1.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    QTemporaryDir folder;
    QString input;
};

} // namespace

TEST_F(Cconv, doubleDashEndsTheOptions)
{
    // The name starts with a dash and is passed without a folder, so it would be read as options
    // if "--" did not end them.
    ASSERT_TRUE(QFile::copy(input, folder.filePath(u"-dash.srt"_qs)));
    const CconvRun result =
        run({u"-o"_qs, u"out.srt"_qs, u"-t"_qs, u"utf8-tw"_qs, u"--"_qs, u"-dash.srt"_qs});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(readFileBytes(folder.filePath(u"out.srt"_qs)).contains("簡體字"));
}

// An output that is the user's own link is written through, as `cueline convert`
// writes it: the link stays and the file it points to gets the result.
TEST_F(Cconv, anOwnOutputLinkIsWrittenThrough)
{
    const QString linked = folder.filePath(u"linked.srt"_qs);
    QFile file(linked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    const QString output = folder.filePath(u"out.srt"_qs);
    // link() makes its second argument the link, so |output| points to |linked|.
    ASSERT_TRUE(QFile::link(linked, output));
    EXPECT_EQ(run({u"-o"_qs, output, u"-t"_qs, u"utf8-tw"_qs, input}).exitCode, 0);
    // Replacing the output with a new file would give the right text but destroy the link, so both
    // the link and its target are checked.
    EXPECT_TRUE(QFileInfo(output).isSymLink());
    EXPECT_TRUE(readFileBytes(linked).contains("簡體字"));
}

TEST_F(Cconv, aFullDiskIsNamedAndTheOldOutputKept)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString output = disk.filePath(u"out.srt"_qs);
    {
        // The inner scope closes the old file, which puts its three bytes on the disk before the
        // rest of the space is filled.
        QFile old(output);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(disk.leaveFree(0));
    // The input stays in the ordinary temporary folder; only the output is on the full disk, so
    // the failure must come from writing.
    const CconvRun result = run({u"-o"_qs, output, u"-t"_qs, u"utf8-tw"_qs, input});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(u"磁盘空间不足")) << result.err.toStdString();
    // The program must not empty the old file before it knows that the new text fits.
    EXPECT_EQ(readFileBytes(output), "old");
}

namespace {

// One conversion, given as exact bytes. QByteArray carries its own length, which lets the input
// and output contain NUL characters.
struct ConvertedCase
{
    const char *name;
    QByteArray input;
    const char *target;
    QByteArray output;
    friend std::ostream &operator<<(std::ostream &out, const ConvertedCase &c)
    {
        return out << c.name;
    }
};

class CconvOutput : public Cconv, public testing::WithParamInterface<ConvertedCase>
{
};

// A phrase of |count| copies of |text| on one row, longer than the converter takes at once.
QByteArray oneLongRow(const QByteArray &text, int count)
{
    // The cue header comes first, so the repeated text is an ordinary subtitle row to the
    // converter.
    return "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + text.repeated(count) + "\r\n";
}

} // namespace

TEST_P(CconvOutput, IsTheWholeTextConverted)
{
    // Opening for writing empties the file that SetUp made, so the case's bytes are the whole
    // input.
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().input);
    file.close();
    const QString output = folder.filePath(u"out.srt"_qs);
    const CconvRun result =
        run({u"-o"_qs, output, u"-t"_qs, QString::fromLatin1(GetParam().target), input});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(readFileBytes(output), GetParam().output);
}

// The first case passes the length 87 because a plain literal would stop at its NUL. It holds for
// both texts, as each character takes three bytes in either script. The long row is 28 bytes
// repeated 30,000 times, 840,000 in all; 发 becomes 髮 only beside 头, so a cut between the two would
// show up as a wrong character.
INSTANTIATE_TEST_SUITE_P(
    Cases, CconvOutput,
    testing::Values(
        ConvertedCase{"NulCharactersStayAndTheTextGoesOn",
                      QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n简\0体\r\n\r\n"
                                 "2\r\n00:00:03,000 --> 00:00:04,000\r\n简体\r\n",
                                 87),
                      "utf8-tw",
                      QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n簡\0體\r\n\r\n"
                                 "2\r\n00:00:03,000 --> 00:00:04,000\r\n簡體\r\n",
                                 87)},
        ConvertedCase{"OverrideBlocksOfSrtKeepTheirFontNames",
                      "1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\fn微软雅黑}简体{\\i1}\r\n",
                      "utf8-tw",
                      "1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\fn微软雅黑}簡體{\\i1}\r\n"},
        ConvertedCase{"TheMarkerStandInIsTextToo",
                      "1\r\n00:00:01,000 --> 00:00:02,000\r\n简\xEF\xB7\x90体{\\b1}\r\n", "utf8-hk",
                      "1\r\n00:00:01,000 --> 00:00:02,000\r\n簡\xEF\xB7\x90體{\\b1}\r\n"},
        ConvertedCase{"ALongRowConvertsAsAWhole", oneLongRow("简体中文字幕，头发 ", 30000),
                      "utf8-tw", oneLongRow("簡體中文字幕，頭髮 ", 30000)}),
    [](const testing::TestParamInfo<ConvertedCase> &info) { return info.param.name; });

// The text is converted a stretch of rows at a time: memory stays near the size of
// the decoded text however long a row or the file.
TEST_F(Cconv, memoryStaysInProportionToTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own bookkeeping adds to the memory of the process, so the limit below would
    // not hold in such a build.
    GTEST_SKIP() << "the plain build measures memory";
#endif
    const QString time = u"/usr/bin/time"_qs;
    if (!QFileInfo(time).isExecutable())
        GTEST_SKIP() << "no /usr/bin/time";
    // Returns the peak memory in kilobytes, which %M stands for. It uses EXPECT because ASSERT
    // can't be used in a function that returns a value. The figure goes to its own file, apart
    // from what cconv prints.
    const auto peakKb = [&](const QByteArray &contents) {
        QFile file(input);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        const QString report = folder.filePath(u"time-report"_qs);
        const CconvRun result =
            runWith(time, {u"-f"_qs, u"%M"_qs, u"-o"_qs, report, program(), u"-o"_qs,
                           folder.filePath(u"out.srt"_qs), u"-t"_qs, u"utf8-tw"_qs, input});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QByteArray text = readFileBytes(report).trimmed();
        // GNU time can write a message above the figure when the command fails, so just the last
        // line is read. With a single line lastIndexOf() gives -1 and the text is taken from 0.
        return text.mid(text.lastIndexOf('\n') + 1).toLongLong();
    };
    // A tiny file measures what the program and its tables need by themselves, so the limit is
    // about growth.
    const qint64 baselineKb = peakKb("1\r\n00:00:01,000 --> 00:00:02,000\r\n简\r\n");
    // 8 << 20 >> 4 is 524,288 copies of 19 bytes, a row of nearly 10 million bytes. Six times that
    // size in kilobytes allows about 58,000 KB above the baseline.
    const QByteArray longRow = oneLongRow("简体中文字幕 ", 8 << 20 >> 4);
    EXPECT_LT(peakKb(longRow), baselineKb + 6 * longRow.size() / 1024);
}

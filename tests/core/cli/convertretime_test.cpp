// `cueline convert` with its retiming options: the times written, and the option
// mistakes refused before anything is written.
#include "cli/commandline.h"

#include "support/testenvironment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Calls runCommandLine() inside the test process on a small file and checks the output file or its
// absence. The accepted cases write these two lines, retime them and compare the result with
// srtWith(); the refused cases start from the same text and expect an exit code and no output. A
// third test compares whole converted files with and without a sync that moves nothing. The lines
// lie ten minutes apart, so a small error in a rate grows large enough to show in the second one.
const QByteArray twoLines = "1\n00:00:01,000 --> 00:00:02,000\none\n\n"
                            "2\n00:10:00,000 --> 00:10:02,000\ntwo\n";

// Takes each line's start and end as one ready string and ends with the blank row that the writer
// adds, which the input lacks. Rows end in LF here, so the test has to turn the written CRLF into
// LF before comparing.
QByteArray srtWith(const char *firstTimes, const char *secondTimes)
{
    return QByteArray("1\n") + firstTimes + "\none\n\n2\n" + secondTimes + "\ntwo\n\n";
}

struct RetimeCase
{
    const char *name;
    QStringList options;
    QByteArray expected;
    // Lets a failure message show the case by its name; otherwise GoogleTest would print the bytes
    // of the struct.
    friend std::ostream &operator<<(std::ostream &out, const RetimeCase &c)
    {
        return out << c.name;
    }
};

class ConvertRetime : public testing::TestWithParam<RetimeCase>
{
};

TEST_P(ConvertRetime, writesTheRetimedTimes)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(u"in.srt"_qs);
    const QString output = folder.filePath(u"out.srt"_qs);
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(twoLines);
    // The program opens the file by itself in the same process, so the text has to be flushed
    // before the call.
    file.close();
    ASSERT_EQ(
        runCommandLine(QStringList{u"convert"_qs, input, u"-o"_qs, output} + GetParam().options),
        0);
    // SRT is written with CRLF row ends.
    const QByteArray written = readFileBytes(output).replace("\r\n", "\n");
    EXPECT_EQ(written, GetParam().expected) << written.toStdString();
}

// 23.976 is taken as 24000/1001: 600 s × 25 × 1001 / 24000 is 625.625 s, where the plain decimal
// would round to 625.626. Three frames at 25 are 120 ms. In the two-point sync, starts 1 s and 600
// s become 2 s and 1200 s, a factor of 2, so the end at 2 s becomes 4 s. In the last case the rate
// change rounds to milliseconds first: the line runs from 1043 to 2085, and its 1042 ms scaled by
// 599000/624582 give 999, hence the end 00:00:01,999.
INSTANTIATE_TEST_SUITE_P(
    Options, ConvertRetime,
    testing::Values(
        RetimeCase{"pal_to_film",
                   {u"--fps-from"_qs, u"25"_qs, u"--fps-to"_qs, u"23.976"_qs},
                   srtWith("00:00:01,043 --> 00:00:02,085", "00:10:25,625 --> 00:10:27,710")},
        RetimeCase{"film_ratio_to_pal",
                   {u"--fps-from=24000/1001"_qs, u"--fps-to=25"_qs},
                   srtWith("00:00:00,959 --> 00:00:01,918", "00:09:35,425 --> 00:09:37,343")},
        RetimeCase{"three_frames_later",
                   {u"--shift-frames"_qs, u"3"_qs, u"--fps"_qs, u"25"_qs},
                   srtWith("00:00:01,120 --> 00:00:02,120", "00:10:00,120 --> 00:10:02,120")},
        RetimeCase{"three_frames_earlier",
                   {u"--shift-frames=-3"_qs, u"--fps"_qs, u"25"_qs},
                   srtWith("00:00:00,880 --> 00:00:01,880", "00:09:59,880 --> 00:10:01,880")},
        RetimeCase{"two_point_sync",
                   {u"--sync"_qs, u"1=00:00:02,000,2=00:20:00,000"_qs},
                   srtWith("00:00:02,000 --> 00:00:04,000", "00:20:00,000 --> 00:20:04,000")},
        // The sync points are the times wanted in the end, after the rate change.
        RetimeCase{"rate_then_sync",
                   {u"--fps-from"_qs, u"25"_qs, u"--fps-to"_qs, u"23.976"_qs, u"--sync"_qs,
                    u"1=00:00:01,000,2=00:10:00,000"_qs},
                   srtWith("00:00:01,000 --> 00:00:01,999", "00:10:00,000 --> 00:10:02,000")}));

// A retiming reads the whole file and writes it at once: apart from the times, the
// bytes are those of a plain conversion, styles, header and all.
TEST(ConvertRetime, writesWhatAPlainConversionWrites)
{
    QTemporaryDir folder;
    for (const char *name : {"script.ass", "simplified.srt"}) {
        const QString input = fixturePath(u"formats/"_qs + QLatin1String(name));
        for (const char *format : {"ass", "srt"}) {
            // Both names are reused in each round and have no extension, which is why every run
            // names its format. The ASSERTs keep a failed run from being compared with files of
            // the round before.
            const QString plain = folder.filePath(u"plain"_qs);
            const QString synced = folder.filePath(u"synced"_qs);
            ASSERT_EQ(runCommandLine({u"convert"_qs, input, u"-o"_qs, plain, u"--format"_qs,
                                      QLatin1String(format), u"--encoding=gb18030"_qs}),
                      0);
            // The two lines start at 1 s and 3 s: these points move nothing.
            ASSERT_EQ(runCommandLine({u"convert"_qs, input, u"-o"_qs, synced, u"--format"_qs,
                                      QLatin1String(format), u"--encoding=gb18030"_qs,
                                      u"--sync=1=00:00:01,000,2=00:00:03,000"_qs}),
                      0);
            EXPECT_EQ(readFileBytes(synced), readFileBytes(plain)) << name << " as " << format;
        }
    }
}

struct RefusedCase
{
    const char *name;
    QStringList options;
    // 2 when the options are wrong as written, 1 when they read well but cannot be applied to the
    // lines of the file.
    int exitCode;
    friend std::ostream &operator<<(std::ostream &out, const RefusedCase &c)
    {
        return out << c.name;
    }
};

class ConvertRetimeRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(ConvertRetimeRefused, writesNothing)
{
    QTemporaryDir folder;
    const QString input = folder.filePath(u"in.srt"_qs);
    const QString output = folder.filePath(u"out.srt"_qs);
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(twoLines);
    file.close();
    // Only an EXPECT, so the check for a stray output still runs when the exit code is wrong.
    EXPECT_EQ(
        runCommandLine(QStringList{u"convert"_qs, input, u"-o"_qs, output} + GetParam().options),
        GetParam().exitCode);
    EXPECT_FALSE(QFile::exists(output));
}

INSTANTIATE_TEST_SUITE_P(
    Options, ConvertRetimeRefused,
    testing::Values(
        RefusedCase{"shift_without_fps", {u"--shift-frames"_qs, u"3"_qs}, 2},
        RefusedCase{"shift_not_a_number", {u"--shift-frames=x"_qs, u"--fps=25"_qs}, 2},
        RefusedCase{"fps_not_a_rate", {u"--shift-frames=1"_qs, u"--fps=fast"_qs}, 2},
        RefusedCase{"fps_from_alone", {u"--fps-from"_qs, u"25"_qs}, 2},
        RefusedCase{"sync_one_point", {u"--sync"_qs, u"1=00:00:02,000"_qs}, 2},
        RefusedCase{"sync_bad_time", {u"--sync"_qs, u"1=two,2=00:00:02,000"_qs}, 2},
        RefusedCase{"sync_missing_line", {u"--sync"_qs, u"1=00:00:02,000,9=00:00:09,000"_qs}, 1},
        RefusedCase{"sync_reversed", {u"--sync"_qs, u"1=00:20:00,000,2=00:00:02,000"_qs}, 1}));

} // namespace

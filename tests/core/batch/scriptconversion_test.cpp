/*
 * Tests script conversion at three levels: the argument list and target codes, the cconv program
 * started directly, and convertAndWait, which runs cconv over a list of entries. Successful
 * conversions are judged against fixtures from the batch folder, where one simplified and
 * traditional pair serves in both directions. Direct runs are judged by exit status and by what
 * lands on standard error, list runs by the BatchSummary they return and the files they leave.
 * Each test that writes files works in a BatchTestFolder of its own.
 */
#include "batch/scriptconversion.h"
#include "support/batchtestfolder.h"
#include "support/testenvironment.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

using ScriptConversion::Target;

namespace {

// CUELINE_BIN_DIR must be defined by the build as a string literal, since it is joined with
// "/cconv" at compile time. The tests hand this path to convertAndWait themselves, which also lets
// one of them pass a path where no program exists.
QString cconvPath()
{
    return QStringLiteral(CUELINE_BIN_DIR "/cconv");
}

// Takes a name inside batch/ and returns the raw bytes. Nothing is decoded here, so GBK and Big5
// fixtures reach the converter exactly as they are stored.
QByteArray fixture(const char *name)
{
    return readFileBytes(fixturePath(u"batch/"_qs + QString::fromUtf8(name)));
}

} // namespace

TEST(ScriptConversionArguments, AreExactlyTheSevenOfTheCommandLine)
{
    const KeyValueTools entry = KeyValueTools::fromPath(u"/in/ep01.srt"_qs, u"/out"_qs);
    // The order counts in this comparison: three options, each followed by its value, then the
    // input. The output path joins the folder with the input's file name, so /in/ep01.srt and /out
    // give /out/ep01.srt.
    EXPECT_EQ(ScriptConversion::converterArguments(entry, Target::Taiwan),
              (QStringList{u"-o"_qs, u"/out/ep01.srt"_qs, u"-f"_qs, u"utf8"_qs, u"-t"_qs,
                           u"utf8-tw"_qs, u"/in/ep01.srt"_qs}));
}

TEST(ScriptConversionArguments, PositionsPastOneChooseHongKong)
{
    // Only 0 and 1 have a target of their own. The 7 shows that a position beyond the three
    // choices still gives a usable code, the same one as 2.
    const std::pair<int, const char *> cases[] = {
        {0, "utf8-cn"}, {1, "utf8-tw"}, {2, "utf8-hk"}, {7, "utf8-hk"}};
    for (const auto &[position, code] : cases)
        EXPECT_EQ(ScriptConversion::targetCode(ScriptConversion::targetAt(position)),
                  QString::fromUtf8(code));
}

TEST(ScriptConversionArguments, TheConverterLiesBesideTheProgram)
{
    // isExecutable() is also false for a file that does not exist, so this one check covers both
    // presence and permission.
    EXPECT_TRUE(QFileInfo(ScriptConversion::converterPath()).isExecutable());
}

// One conversion from fixture to fixture. The pointers own nothing and must point at string
// literals, which outlive the copies GoogleTest keeps. The name becomes part of the test name, so
// it must be unique in the suite and made of letters, digits and underscores.
struct CconvCase
{
    const char *name;
    const char *input;    // fixture
    const char *fileName; // the name it is converted under
    Target target;
    const char *expected; // fixture
    // GoogleTest prints parameters through this operator; without it a failure would show the
    // bytes of the struct.
    friend std::ostream &operator<<(std::ostream &out, const CconvCase &c) { return out << c.name; }
};

class CconvConversion : public testing::TestWithParam<CconvCase>
{
};

TEST_P(CconvConversion, WritesTheConvertedUtf8Text)
{
    const CconvCase &c = GetParam();
    BatchTestFolder folder;
    const QString name = QString::fromUtf8(c.fileName);
    const QString input = folder.write(u"in/"_qs + name, fixture(c.input));
    // With a single entry the counts are exact: done is 1 only if this file was converted, and on
    // a skip the summary's text gives the reason in the failure message.
    const BatchSummary summary =
        ScriptConversion::convertAndWait({KeyValueTools::fromPath(input, folder.path(u"out"_qs))},
                                         c.target, folder.path(u"out"_qs), cconvPath());
    EXPECT_EQ(summary.done, 1);
    EXPECT_TRUE(summary.skipped.isEmpty()) << summary.text().toStdString();
    EXPECT_EQ(QString::fromUtf8(folder.read(u"out/"_qs + name)),
              QString::fromUtf8(fixture(c.expected)));
}

// No case states the character set of its input. The GBK and Big5 inputs must give the same text
// as their UTF-8 twins, so a wrong guess at the encoding shows up as a text difference.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CconvConversion,
    testing::Values(CconvCase{"SimplifiedToTaiwan", "simplified.utf8.srt", "a.srt", Target::Taiwan,
                              "traditional.utf8.srt"},
                    CconvCase{"GbkToTaiwan", "simplified.gbk.srt", "a.srt", Target::Taiwan,
                              "traditional.utf8.srt"},
                    CconvCase{"TraditionalToMainland", "traditional.utf8.srt", "a.srt",
                              Target::Mainland, "simplified.utf8.srt"},
                    CconvCase{"Big5ToMainland", "traditional.big5.srt", "a.srt", Target::Mainland,
                              "simplified.utf8.srt"},
                    CconvCase{"SimplifiedScriptToTaiwan", "simplified.utf8.ass", "a.ass",
                              Target::Taiwan, "simplified.tw.ass"},
                    CconvCase{"GbkScriptToTaiwan", "simplified.gbk.ass", "a.ass", Target::Taiwan,
                              "simplified.tw.ass"},
                    CconvCase{"ScriptBackToMainland", "simplified.tw.ass", "a.ass",
                              Target::Mainland, "simplified.utf8.ass"}),
    [](const testing::TestParamInfo<CconvCase> &info) { return info.param.name; });

// GoogleTest builds a new fixture object for each test, so files and captured error output do not
// carry over from one test to the next.
class CconvProgram : public testing::Test
{
protected:
    BatchTestFolder folder;

    // Runs cconv on |text| written to in.txt; the output's text.
    QString convert(const QString &text, const char *code)
    {
        folder.write(u"in.txt"_qs, text.toUtf8());
        // EXPECT is needed here because ASSERT returns without a value and so compiles only in
        // void functions. After a failed run the code goes on to read the output, and the caller's
        // comparison still takes place.
        EXPECT_EQ(run({u"-o"_qs, folder.path(u"out.txt"_qs), u"-f"_qs, u"utf8"_qs, u"-t"_qs,
                       QString::fromUtf8(code), folder.path(u"in.txt"_qs)}),
                  0);
        return QString::fromUtf8(folder.read(u"out.txt"_qs));
    }

    // Blocks until cconv ends. An exit code means nothing after a crash, so a crash is turned into
    // -1, which cannot be mistaken for the 0 that the callers expect.
    int run(const QStringList &arguments)
    {
        QProcess process;
        process.start(cconvPath(), arguments);
        // -1 switches off the default limit of 30 seconds, so a slow machine does not cause a
        // false failure.
        process.waitForFinished(-1);
        errorOutput = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QByteArray errorOutput;
};

TEST_F(CconvProgram, MainlandTargetTakesTraditionalOfEveryRegion)
{
    // Hong Kong 衞峯, Taiwan 裡, OpenCC standard 爲.
    EXPECT_EQ(convert(u"衞峯這裡爲"_qs, "utf8-cn"), u"卫峰这里为"_qs);
}

TEST_F(CconvProgram, HongKongTargetUsesHongKongForms)
{
    // 里 tells the regions apart: Hong Kong writes 裏 where Taiwan writes 裡.
    EXPECT_EQ(convert(u"这里卫"_qs, "utf8-hk"), u"這裏衞"_qs);
}

TEST_F(CconvProgram, TheOutputMayReplaceTheInput)
{
    const QString path = folder.write(u"same.srt"_qs, fixture("simplified.utf8.srt"));
    // The same path is both output and input. This works only if the input has been read in full
    // before the output replaces it.
    EXPECT_EQ(run({u"-o"_qs, path, u"-f"_qs, u"utf8"_qs, u"-t"_qs, u"utf8-tw"_qs, path}), 0);
    EXPECT_EQ(folder.read(u"same.srt"_qs), fixture("traditional.utf8.srt"));
}

struct FailureCase
{
    const char *name;
    QStringList arguments; // "IN" is an existing input, "DIR" the test folder
    int status;
    friend std::ostream &operator<<(std::ostream &out, const FailureCase &c)
    {
        return out << c.name;
    }
};

class CconvFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(CconvFailure, ExitsNonZeroWithOneLineOnStandardError)
{
    BatchTestFolder folder;
    const QString input = folder.write(u"in.srt"_qs, "text");
    // A plain file in the place of a folder makes DIR/blocked/o impossible to create, whatever
    // rights the user running the tests has.
    folder.write(u"blocked"_qs, "a file, not a folder");
    QStringList arguments = GetParam().arguments;
    // Markers are replaced inside longer arguments too, so DIR/o becomes the test folder's path
    // followed by /o. The match is case-sensitive.
    arguments.replaceInStrings(u"IN"_qs, input).replaceInStrings(u"DIR"_qs, folder.path());
    QProcess process;
    process.start(cconvPath(), arguments);
    process.waitForFinished(-1);
    const QByteArray error = process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), GetParam().status);
    // Exactly one line break means one message, with no usage text after it.
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith("cconv: ")) << error.toStdString();
}

// Status 1 stands for trouble with the files themselves: a missing input, a folder as input or an
// output that cannot be written. Status 2 stands for a command line that is refused, such as an
// unknown code or option, a missing value, or no input or two.
INSTANTIATE_TEST_SUITE_P(
    Cases, CconvFailure,
    testing::Values(
        FailureCase{
            "MissingInput",
            {u"-o"_qs, u"DIR/o"_qs, u"-f"_qs, u"utf8"_qs, u"-t"_qs, u"utf8-cn"_qs, u"DIR/none"_qs},
            1},
        FailureCase{"FailedWrite",
                    {u"-o"_qs, u"DIR/blocked/o"_qs, u"-f"_qs, u"utf8"_qs, u"-t"_qs, u"utf8-cn"_qs,
                     u"IN"_qs},
                    1},
        FailureCase{
            "InputIsAFolder", {u"-o"_qs, u"DIR/o"_qs, u"-t"_qs, u"utf8-cn"_qs, u"DIR"_qs}, 1},
        FailureCase{
            "UnknownTarget",
            {u"-o"_qs, u"DIR/o"_qs, u"-f"_qs, u"utf8"_qs, u"-t"_qs, u"utf8-jp"_qs, u"IN"_qs},
            2},
        FailureCase{"UnknownSource",
                    {u"-o"_qs, u"DIR/o"_qs, u"-f"_qs, u"gbk"_qs, u"-t"_qs, u"utf8-cn"_qs, u"IN"_qs},
                    2},
        FailureCase{"NoOutput", {u"-f"_qs, u"utf8"_qs, u"-t"_qs, u"utf8-cn"_qs, u"IN"_qs}, 2},
        FailureCase{"NoInput", {u"-o"_qs, u"DIR/o"_qs, u"-t"_qs, u"utf8-cn"_qs}, 2},
        FailureCase{
            "TwoInputs", {u"-o"_qs, u"DIR/o"_qs, u"-t"_qs, u"utf8-cn"_qs, u"IN"_qs, u"IN"_qs}, 2},
        FailureCase{"OptionWithoutValue", {u"IN"_qs, u"-t"_qs, u"utf8-cn"_qs, u"-o"_qs}, 2},
        FailureCase{"UnknownOption",
                    {u"-x"_qs, u"-o"_qs, u"DIR/o"_qs, u"-t"_qs, u"utf8-cn"_qs, u"IN"_qs},
                    2}),
    [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

TEST(ScriptConversionRun, EachFailureIsReportedWithTheConvertersMessage)
{
    BatchTestFolder folder;
    const QString output = folder.path(u"out"_qs);
    folder.write(u"a.srt"_qs, fixture("simplified.utf8.srt"));
    // missing.srt is listed first but was never written, so its failure must not keep a.srt from
    // being converted.
    const BatchSummary summary =
        ScriptConversion::convertAndWait(folder.entries({u"missing.srt"_qs, u"a.srt"_qs}, output),
                                         Target::Taiwan, output, cconvPath());
    EXPECT_EQ(summary.done, 1);
    // ASSERT ends the test here, because indexing an empty list below would be out of range.
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"missing.srt"_qs));
    EXPECT_EQ(summary.skipped[0].reason, u"文件不存在"_qs);
}

TEST(ScriptConversionRun, AMissingConverterSkipsEveryFile)
{
    BatchTestFolder folder;
    const QString output = folder.path(u"out"_qs);
    folder.write(u"a.srt"_qs, "a");
    const QString none = folder.path(u"no-cconv"_qs);
    folder.write(u"b.srt"_qs, "b");
    const BatchSummary summary = ScriptConversion::convertAndWait(
        folder.entries({u"a.srt"_qs, u"b.srt"_qs}, output), Target::Taiwan, output, none);
    EXPECT_EQ(summary.done, 0);
    // Equal reasons are merged and counted, so two files that failed alike give one reason
    // followed by 2.
    EXPECT_EQ(summary.text(), u"已转换 0 个文件，跳过 2 个（无法启动转换程序 2）"_qs);
}

TEST(ScriptConversionRun, WaitsForEveryConverterAndReportsInListOrder)
{
    BatchTestFolder folder;
    const QString output = folder.path(u"out"_qs);
    folder.write(u"one/a.srt"_qs, fixture("simplified.gbk.srt"));
    folder.write(u"two/b.srt"_qs, fixture("simplified.utf8.srt"));
    QList<std::pair<qsizetype, qsizetype>> calls;
    const BatchSummary summary = ScriptConversion::convertAndWait(
        folder.entries({u"one/a.srt"_qs, u"gone.srt"_qs, u"two/b.srt"_qs}, output), Target::Taiwan,
        output, cconvPath(), [&](qsizetype done, qsizetype total) {
            calls.append({done, total});
        });
    EXPECT_EQ(summary.done, 2);
    ASSERT_EQ(summary.skipped.size(), 1);
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"gone.srt"_qs));
    // Progress counts entries dealt with, not successes: the missing file moves it on as well, so
    // it ends at 3 of 3 while summary.done is 2.
    EXPECT_EQ(calls, (QList<std::pair<qsizetype, qsizetype>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(folder.read(u"out/a.srt"_qs), fixture("traditional.utf8.srt"));
    EXPECT_EQ(folder.read(u"out/b.srt"_qs), fixture("traditional.utf8.srt"));
}

TEST(ScriptConversionRun, OfTwoOutputsWithOneNameTheLaterIsReportedNotWritten)
{
    BatchTestFolder folder;
    const QString output = folder.path(u"out"_qs);
    folder.write(u"one/a.srt"_qs, fixture("simplified.utf8.srt"));
    folder.write(u"two/a.srt"_qs, "第二个");
    const BatchSummary summary =
        ScriptConversion::convertAndWait(folder.entries({u"one/a.srt"_qs, u"two/a.srt"_qs}, output),
                                         Target::Taiwan, output, cconvPath());
    EXPECT_EQ(summary.done, 1);
    ASSERT_EQ(summary.skipped.size(), 1);
    // Both inputs lead to out/a.srt. The earlier in the list keeps the name, and the later is
    // named by its input path.
    EXPECT_EQ(summary.skipped[0].path, folder.path(u"two/a.srt"_qs));
    EXPECT_EQ(folder.read(u"out/a.srt"_qs), fixture("traditional.utf8.srt"));
}

TEST(ScriptConversionRun, CreatesTheOutputFolderAlsoForAnEmptyList)
{
    BatchTestFolder folder;
    // With no entries there is nothing to convert, yet the output folder must still appear.
    ScriptConversion::convertAndWait({}, Target::Mainland, folder.path(u"out"_qs), cconvPath());
    EXPECT_TRUE(QFileInfo(folder.path(u"out"_qs)).isDir());
}

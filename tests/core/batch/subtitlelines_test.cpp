/*
 * Checks how subtitle text changes format in a batch: a whole script goes in as a string together
 * with a file name and a target, and the converted text comes out, so no subtitle file is opened.
 * The helper convert() folds the number of left-out rows into the result, which lets one
 * parameterized test compare text and count as a single string. A second parameterized test holds
 * ASS to ASS output to what AssFormat itself parses and writes. The remaining tests cover the time
 * helpers, the default header, the output paths and the mapping from an index to a target format.
 */
#include "batch/subtitleexport.h"
#include "batch/subtitlelines.h"
#include "formats/assformat.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The converter puts this text in front of SubRip entries as given, so it needs no valid ASS
// sections, and a test can tell by it whether the typed header was used.
const QString header = u"[H]\r\n"_qs;

// The converted text of |input| read from a file named |name|, with the number of
// rows left out appended as "|rows=N" when any were.
QString convert(const char *input, const char *name, SubtitleFormat target)
{
    // Starts at 0 so that the count is defined also where a conversion has nothing to report.
    qsizetype rows = 0;
    QString result = SubtitleExport::convertText(QString::fromUtf8(input), QString::fromUtf8(name),
                                                 target, header, &rows);
    // A case whose expected text has no |rows= part thereby also claims that no row was counted;
    // one row left out makes the text end in |rows=1.
    if (rows > 0)
        result += u"|rows="_qs + QString::number(rows);
    return result;
}

} // namespace

struct ConversionCase
{
    // Also becomes the last part of the test's name, so it must be unique within its suite and
    // hold only letters, digits or underscores.
    const char *name;
    const char *file;
    // Plain pointers are enough here: the cases point at string literals or at helloSrt, which
    // live as long as the program, and nothing has to be freed. The text is UTF-8.
    const char *input;
    SubtitleFormat target;
    const char *expected;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name when it
    // fails; a struct without it is shown as raw bytes.
    friend std::ostream &operator<<(std::ostream &out, const ConversionCase &c)
    {
        return out << c.name;
    }
};

class BatchConversion : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(BatchConversion, FollowsTheToolsRules)
{
    const ConversionCase &c = GetParam();
    // One comparison covers the header, the entry numbers, the times, the line ends and the row
    // count, so a case must spell out its whole output, down to the last CRLF.
    EXPECT_EQ(convert(c.input, c.file, c.target), QString::fromUtf8(c.expected));
}

// Input of two cases and also the expected output of SrtToSrt: text already in the written form
// must come back unchanged.
constexpr char helloSrt[] = "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nWorld\r\n\r\n";

// SubRip input. A break inside the text stays as it was for SubRip output (the LF in Hello, World)
// and becomes one \N for ASS, a CRLF pair counting once; the rows around the text end in CRLF
// either way. A row such as "2 people" is text although it begins with a digit. Several empty rows
// at the end shrink to one, and a missing one is added. An hour of one digit and a full stop
// before the milliseconds are read. An end of 123:00:02 is held at 99:59:59.99, since the ASS hour
// gets two digits at most.
INSTANTIATE_TEST_SUITE_P(
    SrtInput, BatchConversion,
    testing::Values(
        ConversionCase{
            "SrtToAss", "a.srt", helloSrt, SubtitleFormat::Ass,
            "[H]\r\nDialogue: 0,0:00:01.00,0:00:02.50,Default,,0000,0000,0000,,Hello\\NWorld\r\n"},
        ConversionCase{"SrtToSrt", "a.SRT", helloSrt, SubtitleFormat::Srt, helloSrt},
        ConversionCase{"LfLineEndsKeepTheInnerLf", "a.srt",
                       "1\n00:00:01,000 --> 00:00:02,500\nHello\nWorld\n\n2\n00:00:03,000 --> "
                       "00:00:04,000\nBye\n",
                       SubtitleFormat::Srt,
                       "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\nWorld\r\n\r\n"
                       "2\r\n00:00:03,000 --> 00:00:04,000\r\nBye\r\n\r\n"},
        ConversionCase{"EveryLineBreakBecomesABreakTag", "a.srt",
                       "1\n00:00:01,000 --> 00:00:02,500\nHello\nWorld\rand\r\nmore\n",
                       SubtitleFormat::Ass,
                       "[H]\r\nDialogue: 0,0:00:01.00,0:00:02.50,Default,,0000,0000,0000,,"
                       "Hello\\NWorld\\Nand\\Nmore\r\n"},
        ConversionCase{"ARowBeginningWithADigitStaysInTheText", "a.srt",
                       "1\r\n00:00:01,000 --> 00:00:02,000\r\n3个人一起走\r\n2 people\r\n\r\n"
                       "2\r\n00:00:03,000 --> 00:00:04,000\r\nNext\r\n",
                       SubtitleFormat::Srt,
                       "1\r\n00:00:01,000 --> 00:00:02,000\r\n3个人一起走\r\n2 people\r\n\r\n"
                       "2\r\n00:00:03,000 --> 00:00:04,000\r\nNext\r\n\r\n"},
        ConversionCase{"NoFinalLineBreak", "a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nEnd",
                       SubtitleFormat::Srt, "1\r\n00:00:01,000 --> 00:00:02,000\r\nEnd\r\n\r\n"},
        ConversionCase{"SeveralEmptyRowsAtTheEnd", "a.srt",
                       "1\r\n00:00:01,000 --> 00:00:02,000\r\nEnd\r\n\r\n\r\n\r\n",
                       SubtitleFormat::Srt, "1\r\n00:00:01,000 --> 00:00:02,000\r\nEnd\r\n\r\n"},
        ConversionCase{"FullStopBeforeMillisecondsIsRead", "a.srt",
                       "1\r\n00:00:01.000 --> 00:00:02.000\r\nRead\r\n", SubtitleFormat::Srt,
                       "1\r\n00:00:01,000 --> 00:00:02,000\r\nRead\r\n\r\n"},
        ConversionCase{"NoEntriesGiveTheHeaderAlone", "a.srt", "nothing here", SubtitleFormat::Ass,
                       "[H]\r\n"},
        ConversionCase{"AOneDigitEndHourIsRead", "a.srt",
                       "1\r\n00:00:01,000 --> 0:00:02,000\r\nA\r\n", SubtitleFormat::Srt,
                       "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"},
        ConversionCase{"AnHourOfTenKeepsBothDigitsInAssAndAHundredIsTheLastTime", "a.srt",
                       "1\r\n10:00:01,000 --> 123:00:02,000\r\nA\r\n", SubtitleFormat::Ass,
                       "[H]\r\nDialogue: 0,10:00:01.00,99:59:59.99,Default,,0000,0000,0000,,A\r\n"},
        ConversionCase{"ALooseOneDigitStartHourStaysWhole", "a.srt",
                       "1\r\n0:00:01,000 --> 00:00:02,000\r\nA\r\n", SubtitleFormat::Ass,
                       "[H]\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,A\r\n"}),
    [](const testing::TestParamInfo<ConversionCase> &info) { return info.param.name; });

// ASS input. The text is what follows the ninth comma, so "Left, right" keeps its own comma. A row
// that stops after the margins has eight of the ten fields: it is left out and counted, and the
// next row becomes entry 1. Rows beginning with "dialogue:" or "x Dialogue:" and Comment rows are
// left out too, but not counted. \N becomes CRLF, override tags such as {\an8} stay, and blanks at
// the end of the text or around a time are dropped. Style and effect have no place in SubRip and
// vanish.
INSTANTIATE_TEST_SUITE_P(
    AssInput, BatchConversion,
    testing::Values(
        ConversionCase{"CommaInTextToSrt", "a.ass",
                       "Dialogue: 0,0:00:01.00,0:00:03.00,Sign,,0,0,0,,Left, right\r\n",
                       SubtitleFormat::Srt,
                       "1\r\n00:00:01,000 --> 00:00:03,000\r\nLeft, right\r\n\r\n"},
        ConversionCase{"LineBreaksBecomeCrLfAndTagsStay", "a.ass",
                       "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,{\\an8}One\\NTwo  \r\n",
                       SubtitleFormat::Srt,
                       "1\r\n00:00:01,000 --> 00:00:03,000\r\n{\\an8}One\r\nTwo\r\n\r\n"},
        ConversionCase{"MarkedAndBlanksAroundTheStart", "a.ass",
                       "Dialogue: Marked=0,0:00:01.00\t ,0:00:03.00,Default,,0,0,0,,A",
                       SubtitleFormat::Srt, "1\r\n00:00:01,000 --> 00:00:03,000\r\nA\r\n\r\n"},
        ConversionCase{"AnHourOfTenIsNotPaddedInSrt", "a.ass",
                       "Dialogue: 0,10:00:00.00,11:00:00.00,Default,,0,0,0,,A", SubtitleFormat::Srt,
                       "1\r\n10:00:00,000 --> 11:00:00,000\r\nA\r\n\r\n"},
        ConversionCase{"ShortRowsAreLeftOutAndCounted", "a.ass",
                       "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0\r\n"
                       "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,Kept\r\n",
                       SubtitleFormat::Srt,
                       "1\r\n00:00:04,000 --> 00:00:05,000\r\nKept\r\n\r\n|rows=1"},
        ConversionCase{"OnlyTheRowsTheDocumentReads", "a.ass",
                       "dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,no\r\n"
                       "x Dialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,no\r\n"
                       "Dialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,yes\r\n",
                       SubtitleFormat::Srt, "1\r\n00:00:03,000 --> 00:00:04,000\r\nyes\r\n\r\n"},
        ConversionCase{"CommentRowsAreLeftOutOfSrt", "a.ass",
                       "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,note\r\n"
                       "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,spoken\r\n",
                       SubtitleFormat::Srt, "1\r\n00:00:03,000 --> 00:00:04,000\r\nspoken\r\n\r\n"},
        ConversionCase{"EffectIsLostInSrt", "a.ass",
                       "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,Banner;5,Hi",
                       SubtitleFormat::Srt, "1\r\n00:00:01,000 --> 00:00:03,000\r\nHi\r\n\r\n"},
        ConversionCase{"ATextFileWithoutDialogueGivesNoLines", "notes.txt", "just some notes\r\n",
                       SubtitleFormat::Srt, ""}),
    [](const testing::TestParamInfo<ConversionCase> &info) { return info.param.name; });

// A script converted to ASS is the document's own: what the editor would save.
class ScriptToAss : public testing::TestWithParam<const char *>
{
};

// The expected text is not written out but made by AssFormat from the same input, so the two paths
// must agree byte for byte, whatever form AssFormat gives the rows.
TEST_P(ScriptToAss, IsWrittenAsTheDocumentWritesIt)
{
    const QString input = QString::fromUtf8(GetParam());
    SubtitleData data;
    // Gathers the rows the parser could not use; the exporter has to report the same number, or a
    // user would be told a wrong count of lost lines.
    QList<qsizetype> skipped;
    AssFormat::parseASS(input, data, &skipped);
    qsizetype rows = 0;
    EXPECT_EQ(SubtitleExport::convertText(input, u"a.ass"_qs, SubtitleFormat::Ass, header, &rows),
              AssFormat::write(data));
    EXPECT_EQ(rows, skipped.size());
}

// The inputs vary what a plain rewrite could lose: commas in the text, an effect, a layer with
// name and margins, an hour of two digits, a start time in the odd form 1.0, and a style name
// beginning with an asterisk.
INSTANTIATE_TEST_SUITE_P(
    AssInput, ScriptToAss,
    testing::Values("Dialogue: 0,0:00:01.00,0:00:03.00,Sign,,0,0,0,,Left, right\r\n",
                    "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,Banner;5,Hi",
                    "[Script Info]\r\nTitle: x\r\n[Events]\r\n"
                    "Dialogue: 3,0:00:01.00,0:00:03.00,Top,Bob,10,20,30,Fx,A\\NB\r\n",
                    "Dialogue: 0,10:00:00.00,11:00:00.00,Default,,0,0,0,,A",
                    "Dialogue: 0,1.0,0:00:03.00,Default,,0,0,0,,Short\r\n"
                    "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,Kept\r\n",
                    "Dialogue: 0,0:00:01.00,0:00:03.00,*Sign,,0,0,0,,A\r\n"));

// A plain TEST that takes nothing from the ScriptToAss fixture. The parameterized tests run under
// the suite name AssInput/ScriptToAss, so the shared name causes no clash.
TEST(ScriptToAss, KeepsItsStylesAndCommentLinesAndNotTheTypedHeader)
{
    // Comment rows stand before, between and after the dialogue rows, and each of the three styles
    // is used by some row. The u prefix of the first piece and the _qs of the last apply to the
    // whole joined literal.
    const QString script = u"[Script Info]\r\nTitle: 三种样式\r\nScriptType: v4.00+\r\n\r\n"
                           "[V4+ Styles]\r\n"
                           "Format: Name, Fontname, Fontsize, PrimaryColour, Alignment\r\n"
                           "Style: Default,Arial,40,&H00FFFFFF,2\r\n"
                           "Style: Top,Arial,30,&H0000FFFF,8\r\n"
                           "Style: Song,楷体,36,&H00FF00FF,2\r\n\r\n"
                           "[Events]\r\n"
                           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                           "Effect, Text\r\n"
                           "Comment: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,note 1\r\n"
                           "Dialogue: 0,0:00:01.00,0:00:02.00,Top,,0,0,0,,top\r\n"
                           "Comment: 0,0:00:02.00,0:00:03.00,Top,,0,0,0,,note 2\r\n"
                           "Dialogue: 0,0:00:03.00,0:00:04.00,Song,,0,0,0,,song\r\n"
                           "Comment: 0,0:00:04.00,0:00:05.00,Song,,0,0,0,,note 3\r\n"
                           "Comment: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,note 4\r\n"_qs;
    qsizetype rows = 0;
    const QString out =
        SubtitleExport::convertText(script, u"a.ass"_qs, SubtitleFormat::Ass, header, &rows);
    // The script brings its own header, so the one passed in must not replace it or be put in
    // front of it.
    EXPECT_FALSE(out.startsWith(header));
    EXPECT_TRUE(out.contains(u"Title: 三种样式"_qs));
    for (const char16_t *style :
         {u"Style: Default,Arial,40", u"Style: Top,Arial,30", u"Style: Song,楷体,36"})
        EXPECT_TRUE(out.contains(QStringView(style)))
            << QStringView(style).toString().toStdString();
    // Counts the rows by their prefix: all four comments survive here, whereas a conversion to
    // SubRip drops them.
    EXPECT_EQ(out.count(u"Comment: "_qs), 4);
    // Margins given as 0 are written with four digits, so the row is not a byte copy of its input.
    EXPECT_TRUE(out.contains(u",Top,,0000,0000,0000,,top\r\n"_qs)) << out.toStdString();
    EXPECT_TRUE(out.contains(u",Song,,0000,0000,0000,,song\r\n"_qs)) << out.toStdString();
    EXPECT_EQ(rows, 0);
}

struct TimeCase
{
    const char *from;
    const char *to;
};

TEST(BatchTimes, SrtTimesSliceToAssTimes)
{
    // The third digit of the milliseconds is cut, not rounded: 345 gives 34 and 999 gives 99, so a
    // time never spills into the next second. One leading zero of the hour goes, 09 becoming 9,
    // while 10 and 99 stay whole. Minutes and seconds of a single digit make the time unreadable,
    // and the result is empty.
    const TimeCase cases[] = {{"00:01:02,345", "0:01:02.34"},
                              {"09:59:59,999", "9:59:59.99"},
                              {"10:00:00,000", "10:00:00.00"},
                              {"99:00:00,000", "99:00:00.00"},
                              {"0:00:01,000", "0:00:01.00"},
                              {"00:00:01,0000", "0:00:01.00"},
                              {"0:0:1,0", ""}};
    for (const TimeCase &c : cases)
        EXPECT_EQ(SubtitleLinesText::assTimeFromSrt(QString::fromUtf8(c.from)),
                  QString::fromUtf8(c.to))
            << c.from;
}

TEST(BatchTimes, AssTimesWidenToSrtTimes)
{
    // The input has a comma before the hundredths, unlike the full stop in an ASS file. A zero is
    // added at the end, 34 becoming 340, and the hour is padded to two digits only when it has
    // one.
    const TimeCase cases[] = {{"0:01:02,34", "00:01:02,340"},
                              {"10:00:00,00", "10:00:00,000"},
                              {"9:00:00,00", "09:00:00,000"}};
    for (const TimeCase &c : cases)
        EXPECT_EQ(SubtitleLinesText::srtTimeFromAss(QString::fromUtf8(c.from)),
                  QString::fromUtf8(c.to))
            << c.from;
}

TEST(BatchHeader, TheDefaultHeaderDefinesDefaultAndEndsWithTheEventsFormat)
{
    const QString text = SubtitleExport::defaultAssHeader();
    EXPECT_TRUE(text.startsWith(u"[Script Info]\r\nScriptType: v4.00+\r\n"_qs));
    EXPECT_TRUE(text.contains(u"\r\n[V4+ Styles]\r\nFormat: Name, Fontname,"_qs));
    EXPECT_TRUE(text.contains(u"\r\nStyle: Default,"_qs));
    // Nothing may follow the format row, because the Dialogue rows are appended straight after the
    // header, and the order of its ten fields is the order in which they are written.
    EXPECT_TRUE(text.endsWith(u"[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, "
                              "MarginR, MarginV, Effect, Text\r\n"_qs));
}

TEST(BatchOutputNames, TakeTheTargetsExtension)
{
    // Pairs an input file with an output folder; the path is then built from the folder, the base
    // name and the extension of the target.
    const KeyValueTools entry = KeyValueTools::fromPath(u"/in/ep01.ass"_qs, u"/out"_qs);
    EXPECT_EQ(SubtitleExport::outputPath(entry, SubtitleFormat::Srt), u"/out/ep01.srt"_qs);
    // A name without an extension gets one added: there is nothing to replace.
    EXPECT_EQ(SubtitleExport::outputPath(KeyValueTools::fromPath(u"/in/notes"_qs, u"/out"_qs),
                                         SubtitleFormat::Ass),
              u"/out/notes.ass"_qs);
    // The index decides the format, so a reordered list would silently write another format than
    // the one chosen. An index of 6 gives ASS, the same as 0.
    EXPECT_EQ(SubtitleExport::targetAt(1), SubtitleFormat::Srt);
    EXPECT_EQ(SubtitleExport::targetAt(0), SubtitleFormat::Ass);
    EXPECT_EQ(SubtitleExport::targetAt(2), SubtitleFormat::WebVtt);
    EXPECT_EQ(SubtitleExport::targetAt(3), SubtitleFormat::Bcc);
    EXPECT_EQ(SubtitleExport::targetAt(4), SubtitleFormat::Lrc);
    EXPECT_EQ(SubtitleExport::targetAt(5), SubtitleFormat::Ttml);
    EXPECT_EQ(SubtitleExport::targetAt(6), SubtitleFormat::Ass);
    EXPECT_EQ(SubtitleExport::outputPath(entry, SubtitleFormat::Bcc), u"/out/ep01.bcc"_qs);
    // The extension is not always the format's name: WebVTT files end in vtt.
    EXPECT_EQ(SubtitleExport::outputPath(entry, SubtitleFormat::WebVtt), u"/out/ep01.vtt"_qs);
}

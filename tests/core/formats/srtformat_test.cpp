/*
 * Checks reading SRT text into lines and writing lines as SRT text. Most reading rules sit in one
 * table: each ReadCase goes through SrtFormat::parseSRT and is compared with its expected times
 * and text. The writing tests start from the two lines that twoLines builds and compare the
 * output, or read it back. parseSRT appends to the list it is given, so a test must start with an
 * empty list or count what is already there.
 */
#include "formats/srtformat.h"

#include <gtest/gtest.h>

namespace {

struct ExpectedLine
{
    const char16_t *from;
    const char16_t *to;
    const char16_t *text;
};

struct ReadCase
{
    const char *name;
    const char16_t *input;
    // Empty where the input holds no cue that can be read.
    std::vector<ExpectedLine> lines;
};

class SrtReading : public testing::TestWithParam<ReadCase>
{
};

// The cases fix where a text ends. A time row ends it, and so does a number row directly before a
// time row, even with no blank row between. After a blank row the text goes on unless a cue
// follows or the input ends, so "A", blank rows and "still A" remain one text. A number followed
// by ordinary text, such as 42 before A, is text too.
TEST_P(SrtReading, findsTheBlocks)
{
    LineList lines;
    SrtFormat::parseSRT(QStringView(GetParam().input), lines);
    const auto &expected = GetParam().lines;
    // Stops the test on a wrong count, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(lines.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const SubtitleModel &line = lines[qsizetype(i)];
        EXPECT_EQ(line.FromTime(), QString::fromUtf16(expected[i].from));
        EXPECT_EQ(line.ToTime(), QString::fromUtf16(expected[i].to));
        EXPECT_EQ(line.SubtitleString(), QString::fromUtf16(expected[i].text));
        EXPECT_EQ(line.StyleName(), QStringLiteral("Default"));
        EXPECT_EQ(line.CurrentScroll(), QStringLiteral(""));
        // QString compares a null string equal to an empty one, so the comparison above cannot
        // tell them apart; the field must be empty but not null.
        EXPECT_FALSE(line.CurrentScroll().isNull());
    }
}

// Shared by the cases whose input uses CR LF. The line end inside the second text is the one found
// in the input, which is why the LF case spells out its own list.
const std::vector<ExpectedLine> threeLines = {
    {u"00:00:01,000", u"00:00:02,000", u"One"},
    {u"00:00:03,000", u"00:00:04,000", u"Two\r\nrows"},
    {u"00:00:05,000", u"00:00:06,000", u"Three"},
};

// Times in the standard form are kept as they stand, full stop included; others are rebuilt from
// their total. So 0:0:9,5 becomes 00:00:09,500, and a fraction of 4560 counts as 456. Seconds of
// 075,500 make 1 minute 15.5, and 120 minutes make 2 hours. A total of 100 hours or more, such as
// 6000 minutes, is held at 99:59:59,999, and a negative time becomes zero. Digits too many for an
// integer must end at the same ceiling, not wrap round.
INSTANTIATE_TEST_SUITE_P(
    Cases, SrtReading,
    testing::Values(
        ReadCase{"crLfNumberedByPosition",
                 u"7\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n"
                 u"9\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\nrows\r\n\r\n"
                 u"3\r\n00:00:05,000 --> 00:00:06,000\r\nThree\r\n\r\n",
                 threeLines},
        ReadCase{"lfKeepsLfBetweenRows",
                 u"1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:03,000 --> "
                 u"00:00:04,000\nTwo\nrows\n\n"
                 u"3\n00:00:05,000 --> 00:00:06,000\nThree\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"One"},
                  {u"00:00:03,000", u"00:00:04,000", u"Two\nrows"},
                  {u"00:00:05,000", u"00:00:06,000", u"Three"}}},
        ReadCase{"lastBlockWithoutClosingEmptyLine",
                 u"1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n"
                 u"2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\nrows\r\n\r\n"
                 u"3\r\n00:00:05,000 --> 00:00:06,000\r\nThree",
                 threeLines},
        ReadCase{"fullStopKept",
                 u"1\r\n00:00:01.500 --> 00:00:02.000\r\nA\r\n\r\n",
                 {{u"00:00:01.500", u"00:00:02.000", u"A"}}},
        ReadCase{"textTrimmed",
                 u"1\r\n00:00:01,000 --> 00:00:02,000\r\n  A \u3000\r\n B\t\r\n\r\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"A \u3000\r\n B"}}},
        ReadCase{"noBlanksAroundArrow",
                 u"00:00:01,000-->00:00:02,000\r\nA\r\n\r\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"A"}}},
        ReadCase{"rowsWithoutTimeRowSkipped",
                 u"1\r\n0:00:01 00:00:02,000\r\nNo arrow\r\n\r\n"
                 u"2\r\n00:00:0x,000 --> 00:00:04,000\r\nBroken time\r\n\r\n"
                 u"3\r\n00:00:05,000 --> 00:00:06,000\r\nRead\r\n\r\n",
                 {{u"00:00:05,000", u"00:00:06,000", u"Read"}}},
        ReadCase{"nothingRecognised", u"Hello\r\nworld\r\n", {}}, ReadCase{"empty", u"", {}},
        // Some files put an empty row between the number and the time row.
        ReadCase{
            "emptyLineAfterNumber",
            u"1\r\n\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n\r\n00:00:03,000 --> "
            u"00:00:04,000\r\nB\r\n\r\n",
            {{u"00:00:01,000", u"00:00:02,000", u"A"}, {u"00:00:03,000", u"00:00:04,000", u"B"}}},
        ReadCase{
            "emptyTextKeepsTheNextCue",
            u"1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n2\r\n00:00:03,000 --> "
            u"00:00:04,000\r\nB\r\n\r\n",
            {{u"00:00:01,000", u"00:00:02,000", u""}, {u"00:00:03,000", u"00:00:04,000", u"B"}}},
        ReadCase{"emptyTextAtTheEnd",
                 u"1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n\r\n",
                 {{u"00:00:01,000", u"00:00:02,000", u""}}},
        ReadCase{
            "blankRowsBeforeTheNextCue",
            u"00:00:01,000 --> 00:00:02,000\nA\n\n\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n\n",
            {{u"00:00:01,000", u"00:00:02,000", u"A"}, {u"00:00:03,000", u"00:00:04,000", u"B"}}},
        ReadCase{
            "crOnlyLineEnds",
            u"1\r00:00:01,000 --> 00:00:02,000\rA\rrows\r\r2\r00:00:03,000 --> 00:00:04,000\rB\r\r",
            {{u"00:00:01,000", u"00:00:02,000", u"A\rrows"},
             {u"00:00:03,000", u"00:00:04,000", u"B"}}},
        ReadCase{"separatorRowsOfNoBreakSpaces",
                 u"1\n00:00:01,000 --> 00:00:02,000\n<i>A</i>\n\u00A0\n2\n00:00:03,000 --> "
                 u"00:00:04,000\nB\n\u3000\u00A0\n3\n00:00:05,000 --> 00:00:06,000\nC",
                 {{u"00:00:01,000", u"00:00:02,000", u"<i>A</i>"},
                  {u"00:00:03,000", u"00:00:04,000", u"B"},
                  {u"00:00:05,000", u"00:00:06,000", u"C"}}},
        ReadCase{"oneDigitFields",
                 u"1\n0:0:7,560 --> 0:0:9,5\nA\n",
                 {{u"00:00:07,560", u"00:00:09,500", u"A"}}},
        ReadCase{
            "fractionReadAsMeant",
            u"00:00:01.50 --> 00:00:02,4560\nA\n\n00:00:03,5 --> 00:00:04.000\nB\n",
            {{u"00:00:01,500", u"00:00:02,456", u"A"}, {u"00:00:03,500", u"00:00:04.000", u"B"}}},
        ReadCase{"noFraction",
                 u"1\n00:00:02 --> 00:00:03\nA\n",
                 {{u"00:00:02,000", u"00:00:03,000", u"A"}}},
        ReadCase{"fullWidthSeparators",
                 u"1\n00:00:01，000 --> 00：00：02．250\nA\n",
                 {{u"00:00:01,000", u"00:00:02,250", u"A"}}},
        ReadCase{"threeDigitSecondsAndMinutesFromTheTotal",
                 u"1\n00:00:075,500 --> 00:120:00,000\nA\n",
                 {{u"00:01:15,500", u"02:00:00,000", u"A"}}},
        ReadCase{"noBlankRowBetweenCues",
                 u"1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
                 u"00:00:05,000 --> 00:00:06,000\nC\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"A"},
                  {u"00:00:03,000", u"00:00:04,000", u"B"},
                  {u"00:00:05,000", u"00:00:06,000", u"C"}}},
        ReadCase{"emptyRowInsideText",
                 u"1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n\r\nstill A\r\n\r\n"
                 u"2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"A\r\n\r\n\r\nstill A"},
                  {u"00:00:03,000", u"00:00:04,000", u"B"}}},
        ReadCase{"numberRowInsideTextStays",
                 u"00:00:01,000 --> 00:00:02,000\n3个人一起走\n42\nA\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"3个人一起走\n42\nA"}}},
        ReadCase{"coordinatesAfterTheTime",
                 u"1\n00:00:01,000 --> 00:00:02,000  X1:010 X2:710 Y1:400 Y2:460\nA\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"A"}}},
        ReadCase{"negativeTimeIsZero",
                 u"1\n-00:00:06,843 --> -0:00:02,850\nA\n",
                 {{u"00:00:00,000", u"00:00:00,000", u"A"}}},
        ReadCase{
            "hundredHoursOrMore",
            u"1\n99:59:59,999 --> 100:00:00,000\nA\n\n2\n00:6000:00,000 --> "
            u"99999999999999999999999:00:00\nB\n",
            {{u"99:59:59,999", u"99:59:59,999", u"A"}, {u"99:59:59,999", u"99:59:59,999", u"B"}}},
        // Digits of other scripts are read, and stored as ASCII.
        ReadCase{"otherScriptsDigits",
                 u"٠٠:٠٠:٠١,٥٠٠\u00A0-->\u300000:00:02,000\nA\r\n\r\n",
                 {{u"00:00:01,500", u"00:00:02,000", u"A"}}},
        // After an empty row, only a row with an arrow begins the next cue: a text row
        // that opens with a clock time is text, as ffmpeg reads it.
        ReadCase{"clockTimeTextAfterEmptyRow",
                 u"1\n00:00:01,000 --> 00:00:02,000\nA\n\n12:00:00 is when we meet\n\n"
                 u"2\n00:00:03,000 --> 00:00:04,000\nB\n\n12:00:00\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"A\n\n12:00:00 is when we meet"},
                  {u"00:00:03,000", u"00:00:04,000", u"B\n\n12:00:00"}}},
        ReadCase{"clockTimeTextAfterNumberRow",
                 u"1\n00:00:01,000 --> 00:00:02,000\nA\n\n3\n12:00:00 is when we meet\n",
                 {{u"00:00:01,000", u"00:00:02,000", u"A\n\n3\n12:00:00 is when we meet"}}},
        ReadCase{"timeRowAnchoredToTheRowStart", u"x00:00:01,000 --> 00:00:02,000\nA\r\n\r\n", {}}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// Fills the same fields that the reading tests check, so the lines look like ones that were read.
// Each call builds a new list, which a test may change without touching another.
LineList twoLines()
{
    LineList lines;
    // Each tuple holds pointers to its literals, so both have one type, as the braced list of a
    // range-for needs.
    for (const auto &[from, to, text] : {std::tuple{u"00:00:01,000", u"00:00:02,000", u"A"},
                                         std::tuple{u"00:00:03,000", u"00:00:04,000", u"B"}}) {
        SubtitleModel line;
        line.setFromTime(QString::fromUtf16(from));
        line.setToTime(QString::fromUtf16(to));
        line.setSubtitleString(QString::fromUtf16(text));
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QStringLiteral(""));
        lines.append(line);
    }
    return lines;
}

TEST(SrtWriting, standardLayoutNumberedByPosition)
{
    // The lines carry no number of their own; it comes from the position, starting at 1. The last
    // cue is closed by an empty row like the others.
    EXPECT_EQ(SrtFormat::write(twoLines()),
              QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                             "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n"));
}

TEST(SrtWriting, readsBackTheSameLines)
{
    const LineList written = twoLines();
    LineList read;
    SrtFormat::parseSRT(SrtFormat::write(written), read);
    // Must hold before the loop, which indexes both lists up to 2.
    ASSERT_EQ(read.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].FromTime(), written[i].FromTime());
        EXPECT_EQ(read[i].ToTime(), written[i].ToTime());
        EXPECT_EQ(read[i].SubtitleString(), written[i].SubtitleString());
    }
}

TEST(SrtWriting, timesAndTextsAsHeld)
{
    LineList lines = twoLines();
    // A full stop and mixed line ends go out unchanged; only the line ends that the writer adds
    // itself are CR LF.
    lines[0].setFromTime(QStringLiteral("00:00:01.500"));
    lines[0].setSubtitleString(QStringLiteral("a\nb\r\nc"));
    const QString text = SrtFormat::write(lines);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("1\r\n00:00:01.500 --> 00:00:02,000\r\na\nb\r\nc\r\n\r\n")));
}

TEST(SrtWriting, emptyListGivesEmptyText)
{
    EXPECT_TRUE(SrtFormat::write({}).isEmpty());
}

TEST(SrtWriting, piecesMakeTheWhole)
{
    const LineList lines = twoLines();
    QString pieces;
    // The ranges are half open: [0, 1) and then [1, 2). The result of the first call is passed to
    // the second, and the pieces equal the whole only if B still gets number 2.
    const qsizetype first = SrtFormat::appendLines(pieces, lines, 0, 1);
    SrtFormat::appendLines(pieces, lines, 1, 2, first);
    EXPECT_EQ(pieces, SrtFormat::write(lines));
    // The estimate may be too high but not too low.
    EXPECT_GE(SrtFormat::estimatedSize(lines, 0, 2), pieces.size());
}

TEST(SrtReading, appendsWithoutClearing)
{
    // Two lines are there before the read, so C has to arrive as the third, at index 2.
    LineList lines = twoLines();
    SrtFormat::parseSRT(u"00:00:05,000 --> 00:00:06,000\r\nC", lines);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2].SubtitleString(), QStringLiteral("C"));
}

// A cue whose times cannot be read is passed over, and every row of it is counted
// (its number, its arrow row, its text), as is any other row outside the cues,
// whether the text is read whole or a batch at a time.
TEST(SrtReading, countsTheRowsItPassesOver)
{
    // A CR LF pair counts as one row, so the mixed line ends still give plain row numbers: cue 2
    // takes rows 7 to 9 and cue 4 rows 15 to 17. The broken time rows still open with a time and
    // hold an arrow, so they close the text before them; otherwise the rows of cue 2 would become
    // part of A.
    const QString text = u"Made by hand\r\n\r\n"
                         "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                         "2\r\n00:00:0x,000 --> 00:00:04,000\r\nB\r\n\r\n"
                         "3\n00:00:05,000 --> 00:00:06,000\nC\n\n"
                         "4\n00:00:07 --> 0x:00:08,000\nD\n"_qs;
    LineList lines;
    QList<qsizetype> skipped;
    SrtFormat::parseSRT(text, lines, &skipped);
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(skipped, (QList<qsizetype>{1, 7, 8, 9, 15, 16, 17}));

    SrtFormat::BlockReader reader(text);
    LineList batch;
    // One cue at a time until nothing more is read; the loop needs no body. Row numbers must go on
    // counting from the start of the text, not from the start of each batch.
    while (reader.read(batch, 1) > 0) {
    }
    EXPECT_EQ(reader.skippedRows(), skipped);

    // The text is complete before parseSRT starts, so the same list can be both written and
    // appended to. The row list still holds seven numbers here, so it is empty afterwards only if
    // each read replaces its contents.
    SrtFormat::parseSRT(SrtFormat::write(lines), lines, &skipped);
    EXPECT_TRUE(skipped.isEmpty());
}

} // namespace

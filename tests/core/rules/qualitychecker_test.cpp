/*
 * Runs QualityChecker over small line lists and compares the problem flags it gives a row. Helpers
 * turn short entries into model lines, define two styles and run a full check, so a test states
 * just what it varies. A table of edge cases reads the first row, whose result can depend on the
 * rows below it. Later tests change the list first and then tell the checker which rows were
 * touched, or read its messages and proposed end times. The last test measures row widths and
 * totals per language track.
 */
#include "rules/qualitychecker.h"
#include "rules/trackwidth.h"

#include "model/timecode.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A case that gives two times alone gets a two-character Chinese text and a defined style, so
// neither EmptyText nor UndefinedStyle joins the problem it is about.
struct Line
{
    QString from;
    QString to;
    QString text = u"字幕"_qs;
    QString style = u"Default"_qs;
};

LineList linesOf(const QList<Line> &given)
{
    LineList lines;
    for (const Line &l : given) {
        SubtitleModel line;
        line.setFromTime(l.from);
        line.setToTime(l.to);
        line.setSubtitleString(l.text);
        line.setStyleName(l.style);
        line.setCurrentScroll(QString());
        lines.append(line);
    }
    return lines;
}

StyleList styles(const QStringList &names)
{
    StyleList list;
    for (const QString &name : names)
        list.append({name, u",Arial,20"_qs});
    return list;
}

// Settings and styles go in before checkAll, so the full check already sees them: a line in style
// Missing is judged against Default and Top.
QualityChecker checked(const LineList &lines, QualityCheckSettings settings = {})
{
    QualityChecker checker;
    checker.setSettings(settings);
    checker.setStyles(styles({u"Default"_qs, u"Top"_qs}));
    checker.checkAll(lines);
    return checker;
}

} // namespace

// Two or more lines, and the problems of the first.
struct CheckCase
{
    // Streamed by the operator below, so a failure prints this name instead of the struct's raw
    // bytes.
    const char *name;
    QList<Line> lines;
    QualityProblems expected;
    // Sets the shortest gap allowed, two frames: 2 / 23.976 s is 83.4 ms, while at 25 it is
    // exactly 80 ms.
    double frameRate = 23.976;
    friend std::ostream &operator<<(std::ostream &out, const CheckCase &c) { return out << c.name; }
};

class QualityCheckOfFirstLine : public testing::TestWithParam<CheckCase>
{
};

// The whole flag set is compared, so an extra problem fails a case just as a missing one does. A
// new case must therefore keep clear of the other limits.
TEST_P(QualityCheckOfFirstLine, FindsItsProblems)
{
    const CheckCase &c = GetParam();
    QualityCheckSettings settings;
    settings.frameRate = c.frameRate;
    const QualityChecker checker = checked(linesOf(c.lines), settings);
    EXPECT_EQ(checker.problemsAt(0), c.expected)
        << problemNames(checker.problemsAt(0)).toStdString();
}

using P = QualityProblem;

// A start at 2,999 against an end of 3,000 overlaps by 1 ms, while equal times are a gap of zero
// and so a short one. Five sixths of a second is 833.3 ms, which puts 833 under and 834 over. A
// Latin letter in a Chinese row adds half a character, making 16.5 against 16. The wide rows last
// 4 or 5 seconds to stay under the speed limits: 16.5 over 4 s is about 4 a second. A start after
// the end is reported alone, without TooShort.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, QualityCheckOfFirstLine,
    testing::Values(
        CheckCase{"clean", {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}}, {}},
        CheckCase{
            "overlap",
            {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}, {u"00:00:02,999"_qs, u"00:00:05,000"_qs}},
            P::Overlap},
        CheckCase{
            "touching_is_no_overlap_but_a_short_gap",
            {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}, {u"00:00:03,000"_qs, u"00:00:05,000"_qs}},
            P::ShortGap},
        CheckCase{"other_style_does_not_overlap",
                  {{u"00:00:01,000"_qs, u"00:00:03,000"_qs},
                   {u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"Subtitle"_qs, u"Top"_qs}},
                  {}},
        CheckCase{"same_style_further_down_overlaps",
                  {{u"00:00:01,000"_qs, u"00:00:03,000"_qs},
                   {u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"Subtitle"_qs, u"Top"_qs},
                   {u"00:00:02,000"_qs, u"00:00:04,000"_qs}},
                  P::Overlap},
        CheckCase{
            "gap_of_83ms_is_short_at_23976",
            {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}, {u"00:00:03,083"_qs, u"00:00:05,000"_qs}},
            P::ShortGap},
        CheckCase{
            "gap_of_84ms_is_enough_at_23976",
            {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}, {u"00:00:03,084"_qs, u"00:00:05,000"_qs}},
            {}},
        CheckCase{
            "gap_of_80ms_is_enough_at_25",
            {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}, {u"00:00:03,080"_qs, u"00:00:05,000"_qs}},
            {},
            25},
        CheckCase{
            "gap_of_79ms_is_short_at_25",
            {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}, {u"00:00:03,079"_qs, u"00:00:05,000"_qs}},
            P::ShortGap,
            25},
        CheckCase{"833ms_is_under_five_sixths",
                  {{u"00:00:01,000"_qs, u"00:00:01,833"_qs, u"好"_qs}},
                  P::TooShort},
        CheckCase{"834ms_is_long_enough", {{u"00:00:01,000"_qs, u"00:00:01,834"_qs, u"好"_qs}}, {}},
        CheckCase{"7s_is_allowed", {{u"00:00:01,000"_qs, u"00:00:08,000"_qs}}, {}},
        CheckCase{"over_7s", {{u"00:00:01,000"_qs, u"00:00:08,001"_qs}}, P::TooLong},
        CheckCase{"three_rows",
                  {{u"00:00:01,000"_qs, u"00:00:04,000"_qs, u"一\\N二\\N三"_qs}},
                  P::TooManyRows},
        CheckCase{
            "row_of_16_and_a_half",
            {{u"00:00:01,000"_qs, u"00:00:05,000"_qs, u"一二三四五六七八九十一二三四五六a"_qs}},
            P::RowTooWide},
        CheckCase{"row_of_16_with_tags",
                  {{u"00:00:01,000"_qs, u"00:00:05,000"_qs,
                    u"{\\an8}一二三四五六七八九十一二三四五六"_qs}},
                  {}},
        CheckCase{"ten_characters_a_second",
                  {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"一二三四五六七八九十"_qs}},
                  P::TooFast},
        CheckCase{"nine_characters_a_second",
                  {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"一二三四五六七八九"_qs}},
                  {}},
        // The other track of a bilingual line has its own limits: 42 characters a
        // row and 17 a second, spaces counted.
        CheckCase{"english_row_of_42_characters_fits",
                  {{u"00:00:01,000"_qs, u"00:00:06,000"_qs,
                    u"你好\\NThis row holds exactly forty-two letters!!"_qs}},
                  {}},
        CheckCase{"english_row_of_43_characters",
                  {{u"00:00:01,000"_qs, u"00:00:06,000"_qs,
                    u"你好\\NThis row holds exactly forty-three letters!"_qs}},
                  P::RowTooWide},
        CheckCase{"english_event_of_17_a_second",
                  {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"Seventeen letters"_qs}},
                  {}},
        CheckCase{"english_event_of_18_a_second",
                  {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"Eighteen letters!!"_qs}},
                  P::TooFast},
        CheckCase{"chinese_row_keeps_its_limit_beside_english",
                  {{u"00:00:01,000"_qs, u"00:00:05,000"_qs,
                    u"一二三四五六七八九十一二三四五六七\\NShort"_qs}},
                  P::RowTooWide},
        CheckCase{
            "each_track_its_own_speed",
            {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"一二三四五六七八九\\NSixteen letters!"_qs}},
            {}},
        CheckCase{
            "empty_text", {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"{\\an8} "_qs}}, P::EmptyText},
        CheckCase{"unclosed_brace",
                  {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"好{\\i1"_qs}},
                  P::UnclosedBrace},
        CheckCase{"undefined_style",
                  {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"好"_qs, u"Missing"_qs}},
                  P::UndefinedStyle},
        CheckCase{"start_after_end",
                  {{u"00:00:02,000"_qs, u"00:00:01,000"_qs, u"好"_qs}},
                  P::StartAfterEnd}));

// The two lines differ in style, which keeps them apart in the scope the table above runs with;
// AllLines lets row 1 count as the next line of row 0.
TEST(QualityCheckerTest, AllLinesScopeComparesAnyNextLine)
{
    QualityCheckSettings settings;
    settings.overlapScope = QualityCheckSettings::OverlapScope::AllLines;
    const QualityChecker checker =
        checked(linesOf({{u"00:00:01,000"_qs, u"00:00:03,000"_qs},
                         {u"00:00:02,000"_qs, u"00:00:04,000"_qs, u"字幕"_qs, u"Top"_qs}}),
                settings);
    EXPECT_EQ(checker.problemsAt(0), P::Overlap);
    EXPECT_EQ(checker.comparedRow(0), 1);
}

// Whether row 0 has a problem depends on the line it is compared with, so changing row 1 can alter
// the result of row 0 without row 0 being touched.
TEST(QualityCheckerTest, AnEditRechecksTheLineAndTheOneBefore)
{
    LineList lines = linesOf({{u"00:00:01,000"_qs, u"00:00:03,000"_qs},
                              {u"00:00:04,000"_qs, u"00:00:06,000"_qs},
                              {u"00:00:07,000"_qs, u"00:00:09,000"_qs}});
    QualityChecker checker = checked(lines);
    ASSERT_EQ(checker.problemsAt(0), QualityProblems());

    lines[1].setFromTime(u"00:00:02,000"_qs); // now overlaps line 0
    // Only row 1 is reported as edited, yet row 0 is returned too. A caller that refreshes row 1
    // alone would keep showing the old result for row 0.
    const std::vector<int> rows = checker.linesChanged(lines, 1, 1);
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(checker.problemsAt(0), P::Overlap);

    lines[1].setStyleName(u"Top"_qs); // line 0 is now compared with line 2
    checker.linesChanged(lines, 1, 1);
    EXPECT_EQ(checker.problemsAt(0), QualityProblems());
    EXPECT_EQ(checker.comparedRow(0), 2);
}

TEST(QualityCheckerTest, InsertionsAndRemovalsKeepTheRowsInStep)
{
    LineList lines = linesOf(
        {{u"00:00:01,000"_qs, u"00:00:03,000"_qs}, {u"00:00:04,000"_qs, u"00:00:06,000"_qs}});
    QualityChecker checker = checked(lines);
    lines.insert(1, linesOf({{u"00:00:02,000"_qs, u"00:00:05,000"_qs}}).first());
    // The list must already hold the new line here, since the checker is handed the list to read.
    // The line runs from 2,000 to 5,000, into both neighbours, and the old row 1 is now row 2.
    checker.linesInserted(lines, 1, 1);
    EXPECT_EQ(checker.problemsAt(0), P::Overlap);
    EXPECT_EQ(checker.problemsAt(1), P::Overlap);
    EXPECT_EQ(checker.problemsAt(2), QualityProblems());

    lines.remove(1);
    // No list is passed for a removal, yet row 0 must lose its overlap, as its next line is again
    // the one at 4,000.
    checker.linesRemoved(1, 1);
    EXPECT_EQ(checker.lineCount(), 2);
    EXPECT_EQ(checker.problemsAt(0), QualityProblems());
}

// The gap is rounded up from 83.4 to 84 ms, since 83 would leave a ShortGap behind: 2,000 less 84
// gives 1,916. The last line has no next start and gets no change.
TEST(QualityCheckerTest, OverlapFixesEndBeforeTheNextStartLessTheGap)
{
    const QualityChecker checker = checked(linesOf({{u"00:00:01,000"_qs, u"00:00:03,000"_qs},
                                                    {u"00:00:02,000"_qs, u"00:00:04,000"_qs},
                                                    {u"00:00:02,000"_qs, u"00:00:05,000"_qs}}));
    // 2 frames at 23.976 are 83.4 ms, so the end is 84 ms before the next start;
    // line 1 starts with line 2 and cannot be shortened to end before it.
    EXPECT_EQ(checker.overlapFixes(), (std::vector<QualityChecker::EndChange>{
                                          {0, TimeCode::convertStringTosmTime(u"00:00:01,916")}}));
}

TEST(QualityCheckerTest, DetailsGiveTheFigures)
{
    const LineList lines = linesOf({{u"00:00:01,000"_qs, u"00:00:03,000"_qs},
                                    {u"00:00:02,500"_qs, u"00:00:04,000"_qs},
                                    {u"00:00:05,000"_qs, u"00:00:05,500"_qs, u"好"_qs}});
    const QualityChecker checker = checked(lines);
    // Rows are zero-based in calls but one-based in the message, so row 1 appears as 2; 3,000 less
    // 2,500 gives the 0.5 seconds.
    EXPECT_EQ(checker.detail(lines, 0, P::Overlap), u"与第 2 行重叠 0.5 秒");
    EXPECT_EQ(checker.detail(lines, 2, P::TooShort), u"时长 0.5 秒，短于 0.833 秒");
}

TEST(QualityCheckerTest, DetailsNameTheTrackPastItsLimit)
{
    const LineList lines = linesOf({{u"00:00:01,000"_qs, u"00:00:06,000"_qs,
                                     u"你好\\NThis row holds exactly forty-three letters!"_qs},
                                    {u"00:00:07,000"_qs, u"00:00:08,000"_qs,
                                     u"一二三四五六七八九十\\NEighteen letters!!"_qs}});
    QualityCheckSettings settings;
    settings.otherMaxRowCharacters = 40;
    const QualityChecker checker = checked(lines, settings);
    EXPECT_EQ(checker.detail(lines, 0, P::RowTooWide), u"外文最长一行 43 个字符，多于 40 个");
    // In one second this line shows 10 Chinese characters against 9 and 18 others against 17. Both
    // tracks break their limit, yet they share one flag and the message names one track.
    EXPECT_EQ(checker.problemsAt(1), P::TooFast);
    EXPECT_EQ(checker.detail(lines, 1, P::TooFast), u"每秒 10 字，多于 9 字")
        << "the Chinese track first";
}

// The tag is not counted, and both \N and CR LF end a row. The first row has five full-width
// characters, punctuation included, and the kana row five more, so the widest is 5 and the total
// 10; the Latin row has 12 with its comma and space.
TEST(TrackWidthTest, RowsOfEachTrack)
{
    const TrackWidth::Measure both =
        TrackWidth::measure(u"{\\an8}你好，世界\\NHello, world\r\nこんにちは"_qs);
    EXPECT_DOUBLE_EQ(both.chineseWidestRow, 5);
    EXPECT_DOUBLE_EQ(both.chineseTotal, 10) << "kana rows count with the Chinese track";
    EXPECT_EQ(both.otherWidestRow, 12);
    EXPECT_EQ(both.otherTotal, 12);
    // A Latin letter, accented or not, is enough for a possible other track; digits and full-width
    // punctuation are not.
    EXPECT_TRUE(TrackWidth::mayHoldOtherTrack(u"你好 Hello"_qs));
    EXPECT_TRUE(TrackWidth::mayHoldOtherTrack(u"Ça"_qs));
    EXPECT_FALSE(TrackWidth::mayHoldOtherTrack(u"你好，世界！123"_qs));
}

/*
 * Checks merging lines in two ways and the test for which selections can be merged. The ordinary
 * join spans a range of rows and puts their texts below each other, while the bilingual join takes
 * two lines and squeezes each into a single row. Both cover the time from the earliest start to
 * the latest end, whatever the order of the lines. Remaining values, such as style and actor, are
 * checked on the ordinary join.
 */
#include "rules/linejoin.h"

#include "support/timedlines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct JoinCase
{
    const char *name;
    LineList lines;
    TimedLine joined;
    friend std::ostream &operator<<(std::ostream &out, const JoinCase &c) { return out << c.name; }
};

class JoinLines : public testing::TestWithParam<JoinCase>
{
};

// Compares times as text, so the written form is checked along with the value.
void expectLine(const SubtitleModel &line, const TimedLine &expected)
{
    EXPECT_EQ(line.FromTime(), QString::fromUtf16(expected.from));
    EXPECT_EQ(line.ToTime(), QString::fromUtf16(expected.to));
    EXPECT_EQ(line.SubtitleString(), QString::fromUtf16(expected.text));
}

} // namespace

TEST_P(JoinLines, JoinsTextsOnRowsOfTheirOwn)
{
    // The last row is inclusive, hence the size minus one; a case with an empty list would pass
    // -1.
    const JoinCase &c = GetParam();
    expectLine(LineJoin::joined(c.lines, 0, int(c.lines.size()) - 1), c.joined);
}

// Added breaks follow the style already in the texts: "a\nb" joined with "c" uses a bare LF, and
// texts without a break get CRLF. A text of spaces is dropped with its row, but its time still
// lies in the span. An opening override block equal to the first line's is removed, since it would
// repeat what is in force; a different one, like {\i1} after {\an8}, stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoinLines,
    testing::Values(JoinCase{"FirstStartToLastEnd",
                             timedLines({{u"00:00:01,000", u"00:00:02,000", u"一"},
                                         {u"00:00:02,500", u"00:00:03,000", u"二"},
                                         {u"00:00:03,000", u"00:00:04,200", u"三"}}),
                             {u"00:00:01,000", u"00:00:04,200", u"一\r\n二\r\n三"}},
                    JoinCase{"RowsKeptAndTheirBreakStyle",
                             timedLines({{u"00:00:01,000", u"00:00:02,000", u"a\nb"},
                                         {u"00:00:02,000", u"00:00:03,000", u"c"}}),
                             {u"00:00:01,000", u"00:00:03,000", u"a\nb\nc"}},
                    JoinCase{"EarliestStartAndLatestEndOfLinesOutOfOrder",
                             timedLines({{u"00:00:05,000", u"00:00:06,000", u"a"},
                                         {u"00:00:01,000", u"00:00:09,000", u"b"}}),
                             {u"00:00:01,000", u"00:00:09,000", u"a\r\nb"}},
                    JoinCase{"PastADay",
                             timedLines({{u"23:59:00,000", u"24:00:00,000", u"a"},
                                         {u"25:00:00,000", u"26:30:00,500", u"b"}}),
                             {u"23:59:00,000", u"26:30:00,500", u"a\r\nb"}},
                    JoinCase{"EmptyTextsAddNoRow",
                             timedLines({{u"00:00:01,000", u"00:00:02,000", u"a"},
                                         {u"00:00:02,000", u"00:00:03,000", u" "},
                                         {u"00:00:03,000", u"00:00:04,000", u"c"}}),
                             {u"00:00:01,000", u"00:00:04,000", u"a\r\nc"}},
                    JoinCase{"ARepeatedOpeningBlockGoes",
                             timedLines({{u"00:00:01,000", u"00:00:02,000", u"{\\an8}a"},
                                         {u"00:00:02,000", u"00:00:03,000", u"{\\an8}b"},
                                         {u"00:00:03,000", u"00:00:04,000", u"{\\i1}c"}}),
                             {u"00:00:01,000", u"00:00:04,000", u"{\\an8}a\r\nb\r\n{\\i1}c"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JoinLines, KeepsTheFirstLinesValues)
{
    // Both lines have an actor, so the check tells keeping the first value from taking the last
    // one.
    LineList lines = timedLines(
        {{u"00:00:01,000", u"00:00:02,000", u"a"}, {u"00:00:02,000", u"00:00:03,000", u"b"}});
    lines[0].setStyleName(u"Sign"_qs);
    lines[0].setActor(u"甲"_qs);
    lines[1].setActor(u"乙"_qs);
    const SubtitleModel line = LineJoin::joined(lines, 0, 1);
    EXPECT_EQ(line.StyleName(), u"Sign");
    EXPECT_EQ(line.actor(), u"甲");
}

TEST(JoinBilingual, MakesExactlyTwoRows)
{
    // The first line starts later than the second, which shows that the argument order decides
    // which text is on top, not the time. Breaks inside each text become spaces, leaving exactly
    // one break between the two languages, and the override block is kept.
    const LineList lines =
        timedLines({{u"00:00:01,000", u"00:00:03,000", u"你好\r\n世界"},
                    {u"00:00:00,500", u"00:00:02,000", u"{\\fs12}Hello\r\nworld"}});
    expectLine(LineJoin::bilingual(lines[0], lines[1]),
               {u"00:00:00,500", u"00:00:03,000", u"你好 世界\r\n{\\fs12}Hello world"});
}

// A single row or an empty selection leaves nothing to join, and a gap as in {1, 3} would pull the
// unselected row 2 into the range.
TEST(IsConsecutiveRun, NeedsTwoOrMoreRowsWithoutGaps)
{
    EXPECT_TRUE(LineJoin::isConsecutiveRun({3, 4}));
    EXPECT_TRUE(LineJoin::isConsecutiveRun({0, 1, 2}));
    EXPECT_FALSE(LineJoin::isConsecutiveRun({3}));
    EXPECT_FALSE(LineJoin::isConsecutiveRun({}));
    EXPECT_FALSE(LineJoin::isConsecutiveRun({1, 3}));
}

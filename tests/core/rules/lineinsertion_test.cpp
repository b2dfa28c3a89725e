/*
 * Checks where a new empty line goes and what it holds. The first step turns the list, the current
 * row and a side into a placement, which is a row index with start and end in milliseconds. The
 * second step builds the line from such a placement and takes the style from the current row. The
 * tests feed the second step hand-written placements, so the two steps fail independently.
 */
#include "rules/lineinsertion.h"

#include "support/timedlines.h"

#include <gtest/gtest.h>

#include <ostream>

using LineInsertion::Placement;
using LineInsertion::Side;

namespace {

// Lines at 10-12 s, 12-14 s (touching), 20-21 s (a gap of six seconds before it),
// 21.5-23 s (a gap of half a second).
const LineList fourLines = timedLines({{u"00:00:10,000", u"00:00:12,000"},
                                       {u"00:00:12,000", u"00:00:14,000"},
                                       {u"00:00:20,000", u"00:00:21,000"},
                                       {u"00:00:21,500", u"00:00:23,000"}});

struct InsertCase
{
    const char *name;
    LineList lines;
    // A value of -1 means that there is no current line.
    int currentRow;
    Side side;
    // Row to insert at, then start and end in milliseconds. After gives the current row plus one,
    // Before gives the current row itself.
    Placement expected;
    friend std::ostream &operator<<(std::ostream &out, const InsertCase &c)
    {
        return out << c.name;
    }
};

class PlaceEmptyLine : public testing::TestWithParam<InsertCase>
{
};

} // namespace

TEST_P(PlaceEmptyLine, TimesTheLineInTheGap)
{
    const InsertCase &c = GetParam();
    EXPECT_EQ(LineInsertion::placeEmptyLine(c.lines, c.currentRow, c.side), c.expected);
}

// The wanted length is two seconds, cut down to fit a shorter gap: between 21000 and 21500 the
// line fills the half second. Touching lines leave no gap, so the new line takes its two seconds
// anyway and overlaps the neighbour. Times stay within 0 and 359999999, the latest time that can
// be written; a line starting at 0 has no room before it, so the new one gets 0 to 2000. With no
// current line, After goes behind the last row and Before goes ahead of the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceEmptyLine,
    testing::Values(
        InsertCase{"EmptyListAfter", {}, -1, Side::After, {0, 0, 2000}},
        InsertCase{"EmptyListBefore", {}, -1, Side::Before, {0, 0, 2000}},
        InsertCase{
            "AfterIntoALongGapTakesTwoSeconds", fourLines, 1, Side::After, {2, 14000, 16000}},
        InsertCase{"AfterIntoAShortGapFillsIt", fourLines, 2, Side::After, {3, 21000, 21500}},
        InsertCase{"AfterTouchingLinesTakesTwoSecondsFromTheEnd",
                   fourLines,
                   0,
                   Side::After,
                   {1, 12000, 14000}},
        InsertCase{"AfterTheLastLine", fourLines, 3, Side::After, {4, 23000, 25000}},
        InsertCase{"AfterALinePastADay",
                   timedLines({{u"25:00:00,000", u"25:00:01,000"}}),
                   0,
                   Side::After,
                   {1, 90001000, 90003000}},
        InsertCase{"AfterALineEndingNearTheLatestTimeStopsThere",
                   timedLines({{u"99:59:58,000", u"99:59:59,000"}}),
                   0,
                   Side::After,
                   {1, 359999000, 359999999}},
        InsertCase{"BeforeFromALongGapTakesTheTwoSecondsBeforeTheStart",
                   fourLines,
                   2,
                   Side::Before,
                   {2, 18000, 20000}},
        InsertCase{"BeforeIntoAShortGapFillsIt", fourLines, 3, Side::Before, {3, 21000, 21500}},
        InsertCase{"BeforeTouchingLinesTakesTwoSecondsBeforeTheStart",
                   fourLines,
                   1,
                   Side::Before,
                   {1, 10000, 12000}},
        InsertCase{"BeforeTheFirstLineFromZero", fourLines, 0, Side::Before, {0, 8000, 10000}},
        InsertCase{"BeforeALineStartingNearZeroStopsAtZero",
                   timedLines({{u"00:00:00,500", u"00:00:03,000"}}),
                   0,
                   Side::Before,
                   {0, 0, 500}},
        InsertCase{"BeforeALineStartingAtZeroTakesItsFirstTwoSeconds",
                   timedLines({{u"00:00:00,000", u"00:00:03,000"}}),
                   0,
                   Side::Before,
                   {0, 0, 2000}},
        InsertCase{
            "WithoutACurrentLineAfterGoesLast", fourLines, -1, Side::After, {4, 23000, 25000}},
        InsertCase{
            "WithoutACurrentLineBeforeGoesFirst", fourLines, -1, Side::Before, {0, 8000, 10000}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EmptyLine, TakesTheCurrentLinesStyleAndItsPlace)
{
    // Works on a copy, as the shared list is constant and serves the other tests.
    LineList lines = fourLines;
    lines[1].setStyleName(u"Sign"_qs);
    // The placement's row is 2 but the style comes from row 1, the current one, so mixing up the
    // two indexes would show.
    const SubtitleModel line = LineInsertion::emptyLine(lines, 1, {2, 14000, 16000});
    EXPECT_EQ(line.FromTime(), u"00:00:14,000");
    EXPECT_EQ(line.ToTime(), u"00:00:16,000");
    EXPECT_EQ(line.StyleName(), u"Sign");
    EXPECT_TRUE(line.SubtitleString().isEmpty());
    // With an empty list there is no line to copy from, so the style falls back to "Default".
    EXPECT_EQ(LineInsertion::emptyLine({}, -1, {0, 0, 2000}).StyleName(), u"Default");
}

TEST(EmptyLine, TimesPastADayCountOn)
{
    // These times have nothing to do with row 3, which ends at 23 s: they are taken from the
    // placement as given. 90001000 ms is 25 hours and one second, and the hours must not restart
    // at zero after 24.
    const SubtitleModel line = LineInsertion::emptyLine(fourLines, 3, {4, 90001000, 90003000});
    EXPECT_EQ(line.FromTime(), u"25:00:01,000");
    EXPECT_EQ(line.ToTime(), u"25:00:03,000");
}

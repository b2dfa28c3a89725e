/*
 * Checks the order that sorts lines by start time and the span of rows such an order moves, both
 * expressed as old row numbers listed by new position.
 */
#include "rules/linesort.h"

#include "support/timedlines.h"

#include <gtest/gtest.h>

// Starts of 5, 1, 5, 1 and 3.5 s give old rows 1, 3, 4, 0, 2, with ties in their old order. The
// unpadded "0:0:3.5" would sort last if the times were compared as text.
TEST(StartTimeOrder, IsStableForEqualStarts)
{
    const LineList lines = timedLines({{u"00:00:05,000", u"00:00:06,000", u"a"},
                                       {u"00:00:01,000", u"00:00:02,000", u"b"},
                                       {u"00:00:05,000", u"00:00:05,500", u"c"},
                                       {u"00:00:01,000", u"00:00:09,000", u"d"},
                                       {u"0:0:3.5", u"00:00:04,000", u"e"}});
    EXPECT_EQ(LineSort::startTimeOrder(lines), (std::vector<int>{1, 3, 4, 0, 2}));
}

TEST(StartTimeOrder, IsEmptyForLinesInOrder)
{
    EXPECT_TRUE(LineSort::startTimeOrder({}).empty());
    // Equal starts are in order whatever their ends.
    EXPECT_TRUE(LineSort::startTimeOrder(timedLines({{u"00:00:01,000", u"00:00:09,000"},
                                                     {u"00:00:01,000", u"00:00:02,000"},
                                                     {u"00:00:03,000", u"00:00:04,000"}}))
                    .empty());
}

// The range runs from the first to the last position whose entry differs from its index, so {3, 1,
// 2, 0} gives 0 to 3 although rows 1 and 2 stay. When nothing moves, first is the size and last is
// one less, which makes an empty range.
TEST(MovedRange, SpansTheRowsThatMove)
{
    EXPECT_EQ(LineSort::movedRange({0, 2, 1, 3}), (LineSort::MovedRange{1, 2}));
    EXPECT_EQ(LineSort::movedRange({3, 1, 2, 0}), (LineSort::MovedRange{0, 3}));
    EXPECT_EQ(LineSort::movedRange({0, 1}), (LineSort::MovedRange{2, 1}));
}

/*
 * Checks how RowRanges turns inclusive first-to-last runs, given in any order, into sorted runs
 * with at least one free row between them, and how its queries answer from those runs, with an
 * empty set tried as well.
 */
#include "rules/rowranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <vector>

namespace {

using Run = RowRanges::Run;

struct JoinCase
{
    const char *name;
    std::vector<Run> given;
    std::vector<Run> runs;
    std::size_t rowCount;
};

class RowRangesJoin : public testing::TestWithParam<JoinCase>
{
};

TEST_P(RowRangesJoin, KeepsRunsInOrderWithNoneTouching)
{
    const RowRanges ranges = RowRanges::of(GetParam().given);
    EXPECT_EQ(ranges.runs(), GetParam().runs);
    // The count must agree with the runs written out row by row.
    EXPECT_EQ(ranges.rowCount(), GetParam().rowCount);
    EXPECT_EQ(ranges.rows().size(), GetParam().rowCount);
}

// {0, 2} and {3, 5} join because 2 + 1 is 3, while {0, 1} and {3, 3} leave row 2 free and stay
// apart. {5, 4} ends before it starts and holds no row.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowRangesJoin,
    testing::Values(JoinCase{"nothing", {}, {}, 0}, JoinCase{"one row", {{4, 4}}, {{4, 4}}, 1},
                    JoinCase{"out of order", {{7, 9}, {0, 2}}, {{0, 2}, {7, 9}}, 6},
                    JoinCase{"touching", {{3, 5}, {0, 2}}, {{0, 5}}, 6},
                    JoinCase{"overlapping", {{0, 5}, {2, 3}, {4, 8}}, {{0, 8}}, 9},
                    JoinCase{"apart by one", {{0, 1}, {3, 3}}, {{0, 1}, {3, 3}}, 3},
                    JoinCase{"empty run dropped", {{5, 4}, {1, 1}}, {{1, 1}}, 1},
                    JoinCase{"a million rows", {{0, 999999}}, {{0, 999999}}, 1000000}),
    [](const auto &info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in test names.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(RowRanges, RowsAreEveryRowOfEveryRunInOrder)
{
    EXPECT_EQ(RowRanges::of({{6, 7}, {1, 2}, {4, 4}}).rows(), (std::vector<int>{1, 2, 4, 6, 7}));
}

TEST(RowRanges, ContainsOnlyRowsInsideARun)
{
    const RowRanges ranges = RowRanges::of({{2, 4}, {8, 8}});
    for (int row : {2, 3, 4, 8})
        EXPECT_TRUE(ranges.contains(row)) << row;
    for (int row : {-1, 0, 1, 5, 7, 9, 100})
        EXPECT_FALSE(ranges.contains(row)) << row;
    EXPECT_FALSE(RowRanges().contains(0));
}

// Row 7 is 3 away from both 4 and 10 and goes to 4; row 8 is 2 from 10 and goes there. With no
// rows the answer is -1.
TEST(RowRanges, NearestRowPrefersTheEarlierOfTwoAsNear)
{
    const RowRanges ranges = RowRanges::of({{2, 4}, {10, 12}});
    const std::pair<int, int> cases[] = {{0, 2},  {3, 3},   {5, 4},   {7, 4},
                                         {8, 10}, {11, 11}, {20, 12}, {-5, 2}};
    for (const auto &[from, nearest] : cases)
        EXPECT_EQ(ranges.nearestTo(from), nearest) << from;
    EXPECT_EQ(RowRanges().nearestTo(3), -1);
}

TEST(RowRanges, AConsecutiveRunIsOneRunOfTwoRowsOrMore)
{
    EXPECT_TRUE(RowRanges::of({{3, 4}}).isConsecutiveRun());
    EXPECT_TRUE(RowRanges::of({{0, 999999}}).isConsecutiveRun());
    EXPECT_FALSE(RowRanges::of({{3, 3}}).isConsecutiveRun());
    EXPECT_FALSE(RowRanges::of({{1, 2}, {4, 5}}).isConsecutiveRun());
    EXPECT_FALSE(RowRanges().isConsecutiveRun());
}

} // namespace

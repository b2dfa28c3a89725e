/*
 * Checks the two ways of stretching times: conversion between frame rates, and a straight line
 * through two sync points. Both are expected to give whole milliseconds, rounded to the nearest.
 * The tables hold the rates or points with one input time and its result. The last test covers
 * point pairs for which through() returns no map but an error text.
 */
#include "timing/retiming.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Retiming;

namespace {

const FrameRate film{24000, 1001};
const FrameRate ntsc{30000, 1001};

} // namespace

struct RateCase
{
    const char *name;
    FrameRate from;
    FrameRate to;
    qint64 ms;
    qint64 converted;
    friend std::ostream &operator<<(std::ostream &out, const RateCase &c) { return out << c.name; }
};

class RateConversion : public testing::TestWithParam<RateCase>
{
};

TEST_P(RateConversion, givesExactTimes)
{
    const RateCase &c = GetParam();
    // The result is ms * from / to, so the frame number stays the same: 600000 ms at 25 fps is
    // frame 15000, which falls at 625625 ms at 24000/1001 fps.
    EXPECT_EQ(convertedRate(c.ms, c.from, c.to), c.converted);
}

// rounds_to_nearest gives 1.0427, so 1. long_file is one millisecond short of 100 hours and gives
// 375374998.96, so 375374999; an error in the ratio too small to show in short times would show
// here.
INSTANTIATE_TEST_SUITE_P(Rates, RateConversion,
                         testing::Values(RateCase{"pal_to_film", {25, 1}, film, 600000, 625625},
                                         RateCase{"film_to_pal", film, {25, 1}, 625625, 600000},
                                         RateCase{"24_to_25", {24, 1}, {25, 1}, 60000, 57600},
                                         RateCase{"ntsc_to_pal", ntsc, {25, 1}, 1001, 1200},
                                         RateCase{"30_to_ntsc", {30, 1}, ntsc, 1000, 1001},
                                         RateCase{"rounds_to_nearest", {25, 1}, film, 1, 1},
                                         RateCase{"same_rate", {50, 1}, {50, 1}, 12345, 12345},
                                         RateCase{
                                             "long_file", {25, 1}, film, 359999999, 375374999}));

struct SyncCase
{
    const char *name;
    qint64 fromA, toA, fromB, toB;
    qint64 ms;
    qint64 mapped;
    friend std::ostream &operator<<(std::ostream &out, const SyncCase &c) { return out << c.name; }
};

class TwoPointSync : public testing::TestWithParam<SyncCase>
{
};

TEST_P(TwoPointSync, movesTimesAlongTheLine)
{
    const SyncCase &c = GetParam();
    QString error;
    // A map exists only if the points fix a rising line, so the optional has to be tested before
    // it is used.
    const std::optional<LinearTimeMap> map =
        LinearTimeMap::through(c.fromA, c.toA, c.fromB, c.toB, &error);
    ASSERT_TRUE(map.has_value()) << error.toStdString();
    EXPECT_EQ(map->map(c.ms), c.mapped);
}

// In the doubling cases the slope is 20000 / 10000 = 2, so 6000 becomes 2000 + 5000 * 2 = 12000,
// whichever point is given first. With slope 1/3, 1000 gives 333 and 2000 gives 667. The two last
// cases have slope 1.001 and require the sync points themselves to map without a rounding error.
INSTANTIATE_TEST_SUITE_P(
    Points, TwoPointSync,
    testing::Values(SyncCase{"doubles_between", 1000, 2000, 11000, 22000, 6000, 12000},
                    SyncCase{"doubles_before", 1000, 2000, 11000, 22000, 0, 0},
                    SyncCase{"points_swapped", 11000, 22000, 1000, 2000, 6000, 12000},
                    SyncCase{"third_down", 0, 0, 3000, 1000, 1000, 333},
                    SyncCase{"two_thirds_up", 0, 0, 3000, 1000, 2000, 667},
                    SyncCase{"shift_only", 1000, 1500, 5000, 5500, 9000, 9500},
                    SyncCase{"first_point_itself", 61000, 62500, 1261000, 1263700, 61000, 62500},
                    SyncCase{"second_point_itself", 61000, 62500, 1261000, 1263700, 1261000,
                             1263700}));

TEST(TwoPointSync, refusesPointsThatFixNoLine)
{
    QString error;
    // Both points share the source time 1000, so the slope would need a division by zero.
    EXPECT_FALSE(LinearTimeMap::through(1000, 2000, 1000, 3000, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
    // Cleared so that the check below proves the second call set its own message.
    error.clear();
    // Here a later source time gets an earlier target, a slope of -1, which would turn the lines
    // backwards.
    EXPECT_FALSE(LinearTimeMap::through(1000, 5000, 2000, 4000, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

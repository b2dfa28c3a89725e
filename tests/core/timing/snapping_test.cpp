/*
 * Checks how a dragged or typed time finds something to snap to. target() picks the nearest
 * keyframe or line edge within a distance, neighbourEdges() supplies such edges from the lines
 * around a row, and Settings gives the distance in milliseconds or frames. The tests exercise
 * these parts one by one, with Settings also stored and loaded again.
 */
#include "timing/snapping.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

struct SnapCase
{
    const char *name;
    qint64 ms;
    qint64 distanceMs;
    // Empty when nothing lies within the distance.
    std::optional<qint64> target;
    friend std::ostream &operator<<(std::ostream &out, const SnapCase &c) { return out << c.name; }
};

class SnapTarget : public testing::TestWithParam<SnapCase>
{
};

TEST_P(SnapTarget, isTheNearestWithinTheDistance)
{
    // Keyframes and edges compete on equal terms: 2060 is 60 ms from the keyframe at 2000 but 20
    // ms from the edge at 2080, so the edge wins.
    const std::vector<qint64> keyframes = {1000, 2000, 5000};
    const std::vector<qint64> edges = {2080, 4900};
    EXPECT_EQ(Snapping::target(GetParam().ms, keyframes, edges, GetParam().distanceMs),
              GetParam().target);
}

// The distance is inclusive, so at 0 an exact hit on 5000 still counts, while 1101 is 101 ms from
// 1000 and misses a limit of 100. 2040 lies 40 ms from both 2000 and 2080, and the earlier one is
// taken.
INSTANTIATE_TEST_SUITE_P(Times, SnapTarget,
                         testing::Values(SnapCase{"keyframe_after", 950, 100, 1000},
                                         SnapCase{"keyframe_before", 1090, 100, 1000},
                                         SnapCase{"just_outside", 1101, 100, std::nullopt},
                                         SnapCase{"edge_nearer_than_keyframe", 2060, 100, 2080},
                                         SnapCase{"keyframe_nearer_than_edge", 2030, 100, 2000},
                                         SnapCase{"tie_goes_earlier", 2040, 100, 2000},
                                         SnapCase{"between_edge_and_keyframe", 4940, 100, 4900},
                                         SnapCase{"distance_zero_only_exact", 5000, 0, 5000},
                                         SnapCase{"nothing_near", 3500, 300, std::nullopt}));

TEST(Snapping, neighbourEdgesAreTheLinesBesideTheRow)
{
    LineList lines(4);
    const char16_t *times[][2] = {{u"00:00:01,000", u"00:00:02,000"},
                                  {u"00:00:03,000", u"00:00:04,000"},
                                  {u"00:00:05,000", u"00:00:06,000"},
                                  {u"00:00:07,000", u"00:00:08,000"}};
    for (int row = 0; row < 4; ++row) {
        lines[row].setFromTime(QString::fromUtf16(times[row][0]));
        lines[row].setToTime(QString::fromUtf16(times[row][1]));
    }
    // The row's own 3000 and 4000 are not in the result, as a line would otherwise snap to itself.
    EXPECT_EQ(Snapping::neighbourEdges(lines, 1), (std::vector<qint64>{1000, 2000, 5000, 6000}));
    // The last row has no line after it, so just the edges of row 2 come back.
    EXPECT_EQ(Snapping::neighbourEdges(lines, 3), (std::vector<qint64>{5000, 6000}));
}

TEST(Snapping, distanceInFramesFollowsTheRate)
{
    Snapping::Settings settings;
    settings.inFrames = true;
    settings.distance = 3;
    EXPECT_EQ(settings.distanceMs(FrameRate{25, 1}), 120);
    // Three frames last 3 * 1001 / 24 = 125.125 ms, rounded to 125.
    EXPECT_EQ(settings.distanceMs(FrameRate{24000, 1001}), 125);
    QTemporaryDir dir;
    QSettings store(dir.filePath(u"s.ini"_qs), QSettings::IniFormat);
    settings.enabled = true;
    settings.save(store);
    EXPECT_EQ(Snapping::Settings::load(store), settings);
}

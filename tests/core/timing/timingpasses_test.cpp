/*
 * Applies whole-document timing passes to small line lists: shifting by frames, aligning to
 * frames, converting the rate and syncing through a linear map. A pass takes the lines and the
 * rows to work on and returns a Result with the changes and a count of lines left out; it does not
 * edit the list itself. timesAfter() applies those changes to a copy, so the tests compare
 * complete lists and also notice rows that should have stayed as they were.
 */
#include "timing/timingpasses.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace TimingPasses;

namespace {

LineList linesWithTimes(const std::vector<std::pair<QString, QString>> &times)
{
    LineList lines;
    for (const auto &[from, to] : times) {
        SubtitleModel line;
        line.setFromTime(from);
        line.setToTime(to);
        lines.append(line);
    }
    return lines;
}

// The list is taken by value, so shared lists such as threeLines stay unchanged between tests.
QStringList timesAfter(LineList lines, const TimeShift::TimeChanges &changes)
{
    for (const TimeShift::TimeChange &change : changes) {
        // A null string means that this end of the line does not change.
        if (!change.fromTime.isNull())
            lines[change.row].setFromTime(change.fromTime);
        if (!change.toTime.isNull())
            lines[change.row].setToTime(change.toTime);
    }
    QStringList times;
    for (const SubtitleModel &line : lines)
        times.append(line.FromTime() + u'-' + line.ToTime());
    return times;
}

const FrameRate film{24000, 1001};
const FrameRate pal{25, 1};

const LineList threeLines = linesWithTimes({{u"00:00:00,042"_qs, u"00:00:01,001"_qs},
                                            {u"00:00:10,000"_qs, u"00:00:12,500"_qs},
                                            {u"00:10:00,000"_qs, u"00:10:02,000"_qs}});

} // namespace

TEST(TimingPasses, shiftByFramesMovesEveryTimeOfTheRows)
{
    const Result result = shiftedByFrames(threeLines, {0, 1}, 2, film);
    EXPECT_EQ(result.leftOut, 0);
    // A frame lasts about 41.708 ms here, and the expected times fit frame starts rounded up, with
    // the offset inside the frame kept. 42 is the start of frame 1 and moves to frame 3 at 126.
    // 10000 lies 31 ms after frame 239 at 9969 and lands 31 ms after frame 241 at 10052, so 10083.
    // Row 2 was not asked for and stays.
    EXPECT_EQ(timesAfter(threeLines, result.changes),
              QStringList({u"00:00:00,126-00:00:01,085"_qs, u"00:00:10,083-00:00:12,584"_qs,
                           u"00:10:00,000-00:10:02,000"_qs}));
}

TEST(TimingPasses, shiftBeforeFrameZeroKeepsTheLinesLengthInFrames)
{
    const LineList lines = linesWithTimes({{u"00:00:00,080"_qs, u"00:00:01,000"_qs}});
    const Result result = shiftedByFrames(lines, allRows(lines), -10, pal);
    // The start is on frame 2 and can go back only two of the ten frames. The end moves by the
    // same two, from frame 25 to frame 23 at 920 ms.
    EXPECT_EQ(timesAfter(lines, result.changes), QStringList({u"00:00:00,000-00:00:00,920"_qs}));
}

TEST(TimingPasses, alignPutsTimesOnFrameBoundaries)
{
    const LineList lines = linesWithTimes(
        {{u"00:00:01,019"_qs, u"00:00:02,021"_qs}, {u"00:00:01,000"_qs, u"00:00:01,040"_qs}});
    const Result result = alignedToFrames(lines, allRows(lines), pal);
    // At 40 ms a frame, 1019 is nearest to frame 25 at 1000 and 2021 is nearest to frame 51 at
    // 2040.
    EXPECT_EQ(timesAfter(lines, result.changes),
              QStringList({u"00:00:01,000-00:00:02,040"_qs, u"00:00:01,000-00:00:01,040"_qs}));
    EXPECT_EQ(result.changes.size(), 1) << "lines already on frames are no change";
}

TEST(TimingPasses, rateConversionOfPalToFilm)
{
    const Result result = rateConverted(threeLines, allRows(threeLines), pal, film);
    // Times grow by the factor 25 * 1001 / 24000, about 1.0427: 42 gives 43.79, so 44, and 602000
    // gives 627710.
    EXPECT_EQ(timesAfter(threeLines, result.changes),
              QStringList({u"00:00:00,044-00:00:01,044"_qs, u"00:00:10,427-00:00:13,034"_qs,
                           u"00:10:25,625-00:10:27,710"_qs}));
}

TEST(TimingPasses, syncThroughTwoLinesStarts)
{
    QString error;
    // Both points move by 1000 ms, so the slope is 1 and the map is a plain shift.
    const auto map = Retiming::LinearTimeMap::through(10000, 11000, 600000, 601000, &error);
    ASSERT_TRUE(map);
    const Result result = synced(threeLines, allRows(threeLines), *map);
    EXPECT_EQ(timesAfter(threeLines, result.changes),
              QStringList({u"00:00:01,042-00:00:02,001"_qs, u"00:00:11,000-00:00:13,500"_qs,
                           u"00:10:01,000-00:10:03,000"_qs}));
}

TEST(TimingPasses, syncBelowZeroStartsAtZeroKeepingTheDuration)
{
    QString error;
    const auto map = Retiming::LinearTimeMap::through(10000, 5000, 600000, 595000, &error);
    ASSERT_TRUE(map);
    const Result result = synced(threeLines, {0}, *map);
    // The shift of -5000 would put the line at -4958 to -3999. Its start is held at 0 and its
    // length of 1001 - 42 = 959 ms is kept.
    EXPECT_EQ(timesAfter(threeLines, result.changes).first(), u"00:00:00,000-00:00:00,959"_qs);
}

TEST(TimingPasses, linesWithoutTimesOrBackwardsAreLeftOutAndCounted)
{
    const LineList lines = linesWithTimes({{u"00:00:05,000"_qs, u"00:00:04,000"_qs},
                                           {u"abc"_qs, u"00:00:04,000"_qs},
                                           {u"00:00:01,000"_qs, u"00:00:02,000"_qs}});
    const Result result = shiftedByFrames(lines, allRows(lines), 25, pal);
    // One line ends before it starts and one has a start that is no time; both keep their text
    // exactly, while the good line moves by 25 frames, one second.
    EXPECT_EQ(result.leftOut, 2);
    EXPECT_EQ(timesAfter(lines, result.changes),
              QStringList({u"00:00:05,000-00:00:04,000"_qs, u"abc-00:00:04,000"_qs,
                           u"00:00:02,000-00:00:03,000"_qs}));
}

/*
 * Runs postProcess() over a few hand-made lines and compares the resulting times and change
 * counters with values worked out by hand. The parameterised cases mostly switch on one rule at a
 * time, starting from settings with the five rules off, so a wrong time points at one rule. The
 * default set then shows the rules acting on each other's results. Separate tests cover lines that
 * are left out and input that is not sorted by start.
 */
#include "timing/postprocessor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Two lines 200 ms apart, a gap, then two lines that overlap.
const std::vector<TimeSpan> fourLines = {{1000, 2000}, {2200, 3000}, {5000, 5400}, {5300, 6000}};
const std::vector<qint64> keyframes = {960, 2040, 2250, 4950, 6200};

// Default settings already have rules switched on, so a case about one rule has to start from this
// set.
PostProcessSettings nothing()
{
    PostProcessSettings settings;
    settings.leadIn = settings.leadOut = settings.link = settings.snapToKeyframes =
        settings.minDuration = false;
    return settings;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
PostProcessSettings only(void (*change)(PostProcessSettings &))
{
    PostProcessSettings settings = nothing();
    change(settings);
    return settings;
}

} // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, which would not look into the unnamed
// namespace above.
void PrintTo(const TimeSpan &span, std::ostream *out)
{
    *out << span.start << '-' << span.end;
}

struct RuleCase
{
    const char *name;
    PostProcessSettings settings;
    std::vector<TimeSpan> expected;
    int changed; // by the one rule that is on, or by the last one for the default set
    friend std::ostream &operator<<(std::ostream &out, const RuleCase &c) { return out << c.name; }
};

class PostProcessRules : public testing::TestWithParam<RuleCase>
{
};

// With a single rule on, the other counters stay 0 and the sum is that rule's own count.
int changedByAnyRule(const PostProcessResult &result)
{
    return result.leadInChanged + result.leadOutChanged + result.linkChanged +
           result.keyframeChanged + result.minDurationChanged;
}

TEST_P(PostProcessRules, giveHandComputedTimes)
{
    const RuleCase &c = GetParam();
    // At 25 fps a frame lasts 40 ms, so a link gap of two frames ends the first line at 2200 - 80
    // = 2120.
    const PostProcessResult result =
        postProcess(fourLines, c.settings, keyframes, FrameRate{25, 1});
    EXPECT_EQ(result.spans, c.expected);
    EXPECT_EQ(result.leftOut, 0);
    // A negative count skips this check. The default set uses it because one line can be changed
    // by several rules and would be counted more than once in the sum.
    if (c.changed >= 0)
        EXPECT_EQ(changedByAnyRule(result), c.changed);
}

// Starts and ends are held at a neighbour only where the lines did not overlap before: with 300
// ms, 2200 goes back to 2000 instead of 1900, while 5400 goes on to 5700 past the start at 5300.
// Counters count lines, not edges, so the first line counts once in keyframes_in_zones though both
// its times move. In the default set, lead-in moves the second start to 2100, lead-out stops the
// first end there, and both then snap to 2040.
INSTANTIATE_TEST_SUITE_P(
    Rules, PostProcessRules,
    testing::Values(
        RuleCase{"nothing", nothing(), fourLines, 0},
        // The overlapped fourth line's start is not held at the third's end.
        RuleCase{"lead_in_100",
                 only([](PostProcessSettings &s) { s.leadIn = true; }),
                 {{900, 2000}, {2100, 3000}, {4900, 5400}, {5200, 6000}},
                 4},
        RuleCase{"lead_in_stops_at_previous_end",
                 only([](PostProcessSettings &s) { s.leadIn = true, s.leadInMs = 300; }),
                 {{700, 2000}, {2000, 3000}, {4700, 5400}, {5000, 6000}},
                 4},
        RuleCase{"lead_out_300",
                 only([](PostProcessSettings &s) { s.leadOut = true; }),
                 {{1000, 2200}, {2200, 3300}, {5000, 5700}, {5300, 6300}},
                 4},
        RuleCase{"link_end_meets_start",
                 only([](PostProcessSettings &s) { s.link = true; }),
                 {{1000, 2200}, {2200, 3000}, {5000, 5400}, {5300, 6000}},
                 1},
        RuleCase{"link_gap_two_frames",
                 only([](PostProcessSettings &s) { s.link = true, s.linkGapFrames = 2; }),
                 {{1000, 2120}, {2200, 3000}, {5000, 5400}, {5300, 6000}},
                 1},
        RuleCase{"link_under_threshold_only",
                 only([](PostProcessSettings &s) { s.link = true, s.linkThresholdMs = 150; }),
                 fourLines, 0},
        RuleCase{"keyframes_in_zones",
                 only([](PostProcessSettings &s) { s.snapToKeyframes = true; }),
                 {{960, 2040}, {2250, 3000}, {4950, 5400}, {5300, 6200}},
                 4},
        RuleCase{"min_duration_700",
                 only([](PostProcessSettings &s) { s.minDuration = true; }),
                 {{1000, 2000}, {2200, 3000}, {5000, 5700}, {5300, 6000}},
                 1},
        RuleCase{"min_duration_1000_stops_at_next_start",
                 only([](PostProcessSettings &s) { s.minDuration = true, s.minDurationMs = 1000; }),
                 {{1000, 2000}, {2200, 3200}, {5000, 6000}, {5300, 6300}},
                 3},
        RuleCase{"default_set",
                 PostProcessSettings(),
                 {{960, 2040}, {2040, 3300}, {4950, 5700}, {4950, 6200}},
                 -1}));

TEST(PostProcess, countsWhatEachRuleChanges)
{
    const PostProcessResult result =
        postProcess(fourLines, PostProcessSettings(), keyframes, std::nullopt);
    EXPECT_EQ(result.leadInChanged, 4);
    EXPECT_EQ(result.leadOutChanged, 4);
    // Lead-out has already closed the 200 ms gap, so linking finds nothing to move.
    EXPECT_EQ(result.linkChanged, 0);
    EXPECT_EQ(result.keyframeChanged, 4);
    EXPECT_EQ(result.minDurationChanged, 0);
}

TEST(PostProcess, lineThatWouldEndBeforeItStartsKeepsItsTimes)
{
    PostProcessSettings settings = only([](PostProcessSettings &s) { s.snapToKeyframes = true; });
    // With end zones of 0 an end moves only if a keyframe lies exactly on it. The start at 1000
    // would snap to 1100, past its own end at 1050, so that line is left out. The second line is
    // backwards from the outset and makes the count 2.
    settings.endBeforeMs = settings.endAfterMs = 0;
    const std::vector<TimeSpan> lines = {{1000, 1050}, {3000, 2000}, {5000, 6000}};
    const PostProcessResult result = postProcess(lines, settings, {1100, 4990}, std::nullopt);
    EXPECT_EQ(result.spans, (std::vector<TimeSpan>{{1000, 1050}, {3000, 2000}, {4990, 6000}}));
    EXPECT_EQ(result.leftOut, 2);
}

TEST(PostProcess, linesOutOfOrderAreTakenByStart)
{
    const std::vector<TimeSpan> lines = {{2200, 3000}, {1000, 2000}};
    const PostProcessResult result =
        postProcess(lines, only([](PostProcessSettings &s) { s.link = true; }), {}, std::nullopt);
    // Neighbours are found by start time, but the result keeps the input order.
    EXPECT_EQ(result.spans, (std::vector<TimeSpan>{{2200, 3000}, {1000, 2200}}));
}

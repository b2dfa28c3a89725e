/*
 * Checks frame rates held as exact ratios and the arithmetic between milliseconds and frames.
 * Tables of cases drive parsing, frame lookup and shifting, while plain tests cover text output,
 * frame starts and durations. A frame start is rounded up to a whole millisecond so that it
 * already falls inside the frame, whereas a duration is rounded to the nearest one.
 */
#include "timing/framerate.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

const FrameRate film{24000, 1001};
const FrameRate ntsc{30000, 1001};
const FrameRate pal{25, 1};

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace beside
// FrameRate and not in the unnamed one above.
void PrintTo(const FrameRate &rate, std::ostream *out)
{
    *out << rate.numerator << '/' << rate.denominator;
}

struct ParseCase
{
    const char16_t *text;
    // Empty when the text must be rejected.
    std::optional<FrameRate> rate;
    // Gives GoogleTest readable text for a failing parameter in place of its raw bytes.
    friend std::ostream &operator<<(std::ostream &out, const ParseCase &c)
    {
        return out << QString::fromUtf16(c.text).toStdString();
    }
};

class FrameRateParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(FrameRateParse, readsExactRatios)
{
    const std::optional<FrameRate> rate = FrameRate::parse(QString::fromUtf16(GetParam().text));
    // Stops here on a mismatch, so the expected rate is known to hold a value when it is
    // dereferenced below.
    ASSERT_EQ(rate.has_value(), GetParam().rate.has_value());
    if (rate) {
        EXPECT_EQ(rate->numerator, GetParam().rate->numerator);
        EXPECT_EQ(rate->denominator, GetParam().rate->denominator);
    }
}

// Rounded decimals map to the exact ratio: 23.976 and 23.98 both give 24000/1001. A decimal comma
// and surrounding spaces are accepted, and 12.5 becomes 25/2. Zero, negative rates, a zero
// denominator and 2000 are refused.
INSTANTIATE_TEST_SUITE_P(
    Rates, FrameRateParse,
    testing::Values(ParseCase{u"25", FrameRate{25, 1}}, ParseCase{u"23.976", film},
                    ParseCase{u"23,976", film}, ParseCase{u"23.98", film},
                    ParseCase{u"29.97", ntsc}, ParseCase{u"59.94", FrameRate{60000, 1001}},
                    ParseCase{u" 24000/1001 ", film}, ParseCase{u"12.5", FrameRate{25, 2}},
                    ParseCase{u"24", FrameRate{24, 1}}, ParseCase{u"50", FrameRate{50, 1}},
                    ParseCase{u"0", std::nullopt}, ParseCase{u"-25", std::nullopt},
                    ParseCase{u"abc", std::nullopt}, ParseCase{u"30/0", std::nullopt},
                    ParseCase{u"2000", std::nullopt}, ParseCase{u"", std::nullopt}));

// At most three decimals are expected, without trailing zeros: 30000/1001 is 29.970 and reads
// 29.97, and 25/1 reads 25.
TEST(FrameRateText, writesAsPeopleDo)
{
    EXPECT_EQ(film.text(), u"23.976"_qs);
    EXPECT_EQ(ntsc.text(), u"29.97"_qs);
    EXPECT_EQ(pal.text(), u"25"_qs);
}

struct FrameCase
{
    const char *name;
    FrameRate rate;
    qint64 ms;
    qint64 frame;    // frameAt(ms)
    qint64 boundary; // nearestBoundaryMs(ms)
    friend std::ostream &operator<<(std::ostream &out, const FrameCase &c) { return out << c.name; }
};

class FrameMathAt : public testing::TestWithParam<FrameCase>
{
};

// The nearest boundary may be the start of the next frame. At 25 fps, 1019 ms lies 19 ms after
// 1000 and 21 before 1040, so it goes to 1000, while 1021 goes to 1040; both are in frame 25.
TEST_P(FrameMathAt, findsFrameAndNearestBoundary)
{
    const FrameCase &c = GetParam();
    EXPECT_EQ(FrameMath::frameAt(c.ms, c.rate), c.frame);
    EXPECT_EQ(FrameMath::nearestBoundaryMs(c.ms, c.rate), c.boundary);
}

// 23.976: frame 1 starts at 41.708 ms (first whole ms 42), frame 24 at 1001 ms.
INSTANTIATE_TEST_SUITE_P(Times, FrameMathAt,
                         testing::Values(FrameCase{"film_before_frame1", film, 41, 0, 42},
                                         FrameCase{"film_frame1", film, 42, 1, 42},
                                         FrameCase{"film_second", film, 1000, 23, 1001},
                                         FrameCase{"film_frame24", film, 1001, 24, 1001},
                                         FrameCase{"pal_rounds_down", pal, 1019, 25, 1000},
                                         FrameCase{"pal_rounds_up", pal, 1021, 25, 1040},
                                         FrameCase{"ntsc_frame30", ntsc, 1001, 30, 1001},
                                         FrameCase{"ntsc_frame1", ntsc, 20, 0, 34},
                                         FrameCase{"zero", ntsc, 0, 0, 0}));

TEST(FrameMath, frameStartIsFirstMillisecondShowingIt)
{
    EXPECT_EQ(FrameMath::frameStartMs(1, film), 42);
    // 1000 * 1001 / 24 is 41708.33 ms, and rounding down to 41708 would still show frame 999.
    EXPECT_EQ(FrameMath::frameStartMs(1000, film), 41709);
    EXPECT_EQ(FrameMath::frameStartMs(3, pal), 120);
    // Going from a frame to its start and back must give the same frame, which rounding a start
    // down would break wherever it is not a whole millisecond.
    for (qint64 frame = 0; frame < 2000; ++frame)
        ASSERT_EQ(FrameMath::frameAt(FrameMath::frameStartMs(frame, film), film), frame);
}

struct ShiftCase
{
    const char *name;
    FrameRate rate;
    qint64 ms;
    // Negative values shift to an earlier time.
    qint64 frames;
    qint64 shifted;
    friend std::ostream &operator<<(std::ostream &out, const ShiftCase &c) { return out << c.name; }
};

class FrameShift : public testing::TestWithParam<ShiftCase>
{
};

// The shift counts frames and then returns to milliseconds. At 25 fps the position inside the
// frame is kept: 1010 is 10 ms into frame 25, so one frame later is 1050.
TEST_P(FrameShift, landsInTheFrameThatFarAway)
{
    const ShiftCase &c = GetParam();
    const qint64 shifted = FrameMath::shiftedByFrames(c.ms, c.frames, c.rate);
    EXPECT_EQ(shifted, c.shifted);
    // Checks the frame as well as the time. Shifting frame 25 by -30 would give -5, which is held
    // at frame 0, and the 10 ms offset remains.
    EXPECT_EQ(FrameMath::frameAt(shifted, c.rate),
              std::max<qint64>(FrameMath::frameAt(c.ms, c.rate) + c.frames, 0));
}

// Two film frames are 83.417 ms: adding a rounded 83 ms to 42 would stay in frame 2.
INSTANTIATE_TEST_SUITE_P(Shifts, FrameShift,
                         testing::Values(ShiftCase{"film_two_later", film, 42, 2, 126},
                                         ShiftCase{"film_one_later", film, 0, 1, 42},
                                         ShiftCase{"film_24_earlier", film, 2002, -24, 1001},
                                         ShiftCase{"pal_one_later", pal, 1010, 1, 1050},
                                         ShiftCase{"pal_below_zero", pal, 1010, -30, 10},
                                         ShiftCase{"pal_none", pal, 1010, 0, 1010}));

TEST(FrameMath, durationOfFramesIsRounded)
{
    // 83.417 ms rounds down to 83, unlike a frame start, which would round up to 84.
    EXPECT_EQ(FrameMath::framesDurationMs(2, film), 83);
    EXPECT_EQ(FrameMath::framesDurationMs(24, film), 1001);
    EXPECT_EQ(FrameMath::framesDurationMs(1, pal), 40);
}

/*
 * Checks how a line stores its times. A time in the fixed twelve-character layout is held as a
 * number of milliseconds, and other text is kept exactly as it was given. Whichever way is used,
 * the line must return the text it was set with, and copies and comparisons must not reveal what
 * it held before.
 */
#include "model/linetime.h"
#include "model/subtitlemodel.h"

#include <gtest/gtest.h>

namespace {

struct TimeTextCase
{
    const char16_t *text;
    // Whether LineTime::plain takes the text; if not, the line has to keep it as exact text.
    bool plain;
    qint64 ms; // of a plain time
};

class LineTimeText : public testing::TestWithParam<TimeTextCase>
{
};

TEST_P(LineTimeText, IsHeldAsANumberOnlyWhenWritingItGivesTheSameText)
{
    const TimeTextCase &c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const std::optional<LineTime> time = LineTime::plain(text);
    ASSERT_EQ(time.has_value(), c.plain);
    SubtitleModel line;
    line.setFromTime(text);
    line.setToTime(text);
    EXPECT_EQ(line.FromTime(), text);
    EXPECT_EQ(line.ToTime(), text);
    EXPECT_EQ(line.start().isExact(), !c.plain);
    // Must outlive the view, which may point into it.
    CompactText::Scratch scratch;
    EXPECT_EQ(line.fromTimeView(scratch), text);
    if (!c.plain)
        return;
    EXPECT_EQ(time->ms(), c.ms);
    EXPECT_EQ(time->toString(), text);
    char bytes[12];
    // The buffer has room for the twelve characters and no terminator; the return value of put
    // bounds the view.
    EXPECT_EQ(QLatin1StringView(bytes, time->put(bytes)), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineTimeText,
    testing::Values(
        TimeTextCase{u"00:00:00,000", true, 0}, TimeTextCase{u"01:02:03,004", true, 3723004},
        TimeTextCase{u"00:00:01.500", true, 1500}, TimeTextCase{u"99:59:59,999", true, 359999999},
        TimeTextCase{u"00:75:00,000", false, 0}, TimeTextCase{u"00:00:60,000", false, 0},
        TimeTextCase{u"1:02:03,004", false, 0}, TimeTextCase{u"00:00:01,5", false, 0},
        TimeTextCase{u"00:00:01;500", false, 0}, TimeTextCase{u"０１:00:00,000", false, 0},
        TimeTextCase{u"", false, 0}, TimeTextCase{u"00:00:00,000 and a tail", false, 0}));

TEST(LineTime, NumbersAreHeldWithinTheLayout)
{
    EXPECT_EQ(LineTime::ofMs(-5).toString(), u"00:00:00,000");
    EXPECT_EQ(LineTime::ofMs(1234).toString(), u"00:00:01,234");
    // 2^40 ms is far beyond a two-digit hour, so it is held at the largest time, as negatives are
    // held at zero.
    EXPECT_EQ(LineTime::ofMs(Q_INT64_C(1) << 40).toString(), u"99:59:59,999");
}

TEST(LineTime, ALineKeepsAnExactTextOnlyWhileItHasOne)
{
    SubtitleModel line;
    EXPECT_TRUE(line.FromTime().isNull());
    line.setFromTime(u"1:0:0");
    line.setToTime(u"2:0:0");
    const SubtitleModel copy = line;
    line.setFromTime(u"00:00:01,000");
    EXPECT_EQ(line.FromTime(), u"00:00:01,000");
    EXPECT_EQ(line.ToTime(), u"2:0:0");
    EXPECT_EQ(copy.FromTime(), u"1:0:0"); // the copy's texts are its own
    line.setToTime(u"00:00:02,000");
    SubtitleModel plain;
    plain.setFromTime(u"00:00:01,000");
    plain.setToTime(u"00:00:02,000");
    // A line that once had exact texts must equal one that never had.
    EXPECT_EQ(line, plain);
    EXPECT_NE(line, copy);
    line.setFromTime(QString());
    EXPECT_TRUE(line.FromTime().isNull());
    EXPECT_TRUE(line.start().isNull());
}

} // namespace

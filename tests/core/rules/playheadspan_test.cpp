/*
 * Checks the window of time kept around the playhead and the choice of lines that fall in it. A
 * span is built around a playhead time and reaches 2 minutes back and 10 minutes ahead;
 * linesMeeting then picks the lines shown at some moment within it. While playback moves on,
 * keepsUpWith tells whether the same span still serves or a new one is needed.
 */
#include "rules/playheadspan.h"

#include "support/timedlines.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// In milliseconds, the unit that PlayheadSpan takes.
constexpr qint64 minute = 60 * 1000;

struct SpanCase
{
    const char16_t *from;
    const char16_t *to;
    bool met;
    friend std::ostream &operator<<(std::ostream &out, const SpanCase &c)
    {
        return out << QString::fromUtf16(c.from).toStdString() << " --> "
                   << QString::fromUtf16(c.to).toStdString();
    }
};

class LinesMeeting : public testing::TestWithParam<SpanCase>
{
};

} // namespace

// The span around 00:30:00 runs from 00:28:00 to 00:40:00.
TEST_P(LinesMeeting, KeepsTheLinesShownWithinTheSpan)
{
    const LineList lines = timedLines({{GetParam().from, GetParam().to}});
    EXPECT_EQ(linesMeeting(lines, PlayheadSpan::around(30 * minute)).size(),
              GetParam().met ? 1 : 0);
}

// Both edges are exclusive for a line that only touches them: one ending at 00:28:00,000 or
// starting at 00:40:00,000 is left out, while 500 ms inside the start or 100 ms inside the end is
// enough. A line from 20 to 50 minutes covers the whole span and is kept, though neither of its
// ends lies inside. A line that ends before it starts is never shown, so it is dropped even within
// the span.
INSTANTIATE_TEST_SUITE_P(Cases, LinesMeeting,
                         testing::Values(SpanCase{u"00:30:00,000", u"00:30:02,000", true},
                                         SpanCase{u"00:27:59,000", u"00:28:00,500", true},
                                         SpanCase{u"00:39:59,900", u"00:40:03,000", true},
                                         SpanCase{u"00:20:00,000", u"00:50:00,000", true},
                                         SpanCase{u"00:27:58,000", u"00:28:00,000", false},
                                         SpanCase{u"00:40:00,000", u"00:40:02,000", false},
                                         SpanCase{u"00:05:00,000", u"00:05:02,000", false},
                                         SpanCase{u"01:30:00,000", u"01:30:02,000", false},
                                         SpanCase{u"00:30:05,000", u"00:30:01,000", false},
                                         SpanCase{u"0:30:00.00", u"0:30:02.50", true}));

// The lines are not in time order, so the result shows that list order is kept rather than sorted.
TEST(LinesMeeting, LeavesCommentsOutAndKeepsTheOrder)
{
    LineList lines = timedLines({{u"00:00:09,000", u"00:00:10,000", u"later"},
                                 {u"00:00:01,000", u"00:00:02,000", u"note"},
                                 {u"00:00:03,000", u"00:00:04,000", u"earlier"}});
    lines[1].setComment(true);
    const LineList met = linesMeeting(lines, PlayheadSpan::around(0));
    ASSERT_EQ(met.size(), 2);
    EXPECT_EQ(met[0].SubtitleString(), u"later");
    EXPECT_EQ(met[1].SubtitleString(), u"earlier");
}

// The span is 28 to 40 minutes, so the playhead may be anywhere from 29 to 39, both included; one
// millisecond beyond either limit asks for a new span.
TEST(PlayheadSpan, KeepsUpWhileThePlayheadIsAMinuteInside)
{
    const PlayheadSpan span = PlayheadSpan::around(30 * minute);
    EXPECT_TRUE(span.keepsUpWith(30 * minute));
    EXPECT_TRUE(span.keepsUpWith(29 * minute));
    EXPECT_FALSE(span.keepsUpWith(29 * minute - 1)) << "too near the start";
    EXPECT_TRUE(span.keepsUpWith(39 * minute));
    EXPECT_FALSE(span.keepsUpWith(39 * minute + 1)) << "playback would soon run past the end";
    EXPECT_FALSE(span.keepsUpWith(5 * minute));
}

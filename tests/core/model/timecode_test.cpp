/*
 * Checks the conversion between subtitle time text and milliseconds in both directions, mostly
 * through tables of value pairs. Reading accepts loose input and can give values outside the
 * printable range, while writing clamps to what two hour digits can show, so the two are not exact
 * inverses. The reading cases also hold the fixed-layout shortcut to the same results as the
 * general reader.
 */
#include "model/timecode.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

struct TextToMs
{
    const char *text;
    qint64 ms;
    friend std::ostream &operator<<(std::ostream &out, const TextToMs &c)
    {
        return out << '"' << c.text << '"';
    }
};

class TimeTextToMilliseconds : public testing::TestWithParam<TextToMs>
{
};

TEST_P(TimeTextToMilliseconds, Converts)
{
    // The shortcut may decline a text by returning no value, but then the text must not have the
    // two-digit layout, so it cannot pass by declining everything.
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(TimeCode::convertStringTosmTime(text), GetParam().ms);
    // The shortcut for the usual layout reads it alike, and reads nothing else.
    if (const std::optional<qint64> fixed = TimeCode::fixedLayoutMs(text))
        EXPECT_EQ(*fixed, GetParam().ms);
    else
        EXPECT_FALSE(
            QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d[,.]\\d\\d\\d$"_qs).match(text).hasMatch());
}

// Fields are read from the left as separate numbers: 01:02:03,004 gives 3600000 + 120000 + 3000 +
// 4 = 3723004. An unreadable field counts as zero, 75 minutes carry on past the hour, and ",5"
// means 5 ms, not 500. A minus sign belongs to its own field, so it is lost on zero hours but
// makes "00:-01:00,000" negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTextToMilliseconds,
    testing::Values(TextToMs{"00:00:01,500", 1500}, TextToMs{"01:02:03,004", 3723004},
                    TextToMs{" 01:02:03,004", 3723004}, TextToMs{"aa:02:03,004", 123004},
                    TextToMs{"00:00:00,000", 0}, TextToMs{"00:00:05,000", 5000},
                    TextToMs{"00:75:00,000", 4500000}, TextToMs{"00:00:00,5", 5},
                    TextToMs{"00:00:01.500", 1500}, TextToMs{"010:00:00,000", 36000000},
                    TextToMs{"00:00:01", 1000}, TextToMs{"00:01", 60000}, TextToMs{"", 0},
                    TextToMs{"-00:00:01,000", 1000}, TextToMs{"00:-01:00,000", -60000}));

TEST(TimeTextToMilliseconds, HugeNumbersSaturateInsteadOfOverflowing)
{
    // Twenty nines exceed the range of qint64 in all four fields, so both parsing and the sum must
    // hold at a limit; a wrapped sum could come out negative.
    const qint64 ms = TimeCode::convertStringTosmTime(
        u"99999999999999999999:99999999999999999999:99999999999999999999,99999999999999999999");
    EXPECT_GT(ms, 0);
}

struct MsToText
{
    qint64 ms;
    const char *text;
    friend std::ostream &operator<<(std::ostream &out, const MsToText &c) { return out << c.ms; }
};

class MillisecondsToTimeText : public testing::TestWithParam<MsToText>
{
};

TEST_P(MillisecondsToTimeText, Formats)
{
    EXPECT_EQ(TimeCode::convertTimeToString(GetParam().ms), QString::fromUtf8(GetParam().text));
}

// Hours run on past a day, so 90001500 gives 25:00:01,500. From 360000000 upwards the text stays
// at 99:59:59,999, and negative times give zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MillisecondsToTimeText,
    testing::Values(MsToText{0, "00:00:00,000"}, MsToText{3723004, "01:02:03,004"},
                    MsToText{86399999, "23:59:59,999"}, MsToText{86400000, "24:00:00,000"},
                    MsToText{90001500, "25:00:01,500"}, MsToText{359999999, "99:59:59,999"},
                    MsToText{360000000, "99:59:59,999"},
                    MsToText{std::numeric_limits<qint64>::max(), "99:59:59,999"},
                    MsToText{-1, "00:00:00,000"}, MsToText{-3600000, "00:00:00,000"}));

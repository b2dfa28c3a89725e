/*
 * Checks that time codes such as 01:02:03,456 become ASS times such as 1:02:03.45, and that ASS
 * times turn back into time codes. The first suite runs each case through the text function and
 * through a dialogue row, so both paths must agree. The second covers reading, including texts
 * that must be refused.
 */
#include "formats/assformat.h"

#include <gtest/gtest.h>

namespace {

// The name ends up in the test's name, so it must be unique in its table and hold only letters,
// digits or underscores.
struct TimeCase
{
    const char *name;
    const char16_t *timeCode;
    const char16_t *ass;
};

class AssTimes : public testing::TestWithParam<TimeCase>
{
};

TEST_P(AssTimes, slicedFromTheTimeCode)
{
    EXPECT_EQ(AssFormat::assTimeFromTimeCode(GetParam().timeCode),
              QString::fromUtf16(GetParam().ass));
}

// A line holds a time in the usual layout as a number, any other as its text: the
// event row has the same time either way.
TEST_P(AssTimes, writtenFromTheLineAsFromItsText)
{
    SubtitleModel line;
    line.setFromTime(QString::fromUtf16(GetParam().timeCode));
    line.setToTime(QString::fromUtf16(GetParam().timeCode));
    QString row;
    AssFormat::appendDialogues(row, LineList{line}, 0, 1);
    const QString ass = QString::fromUtf16(GetParam().ass);
    // The comma after the end time is part of the check: without it, extra digits there would
    // still match as a prefix.
    EXPECT_TRUE(row.startsWith(u"Dialogue: 0,"_qs + ass + u',' + ass + u',')) << row.toStdString();
}

// The hour drops one leading zero, and 75 minutes stay 75 instead of carrying. In 1:2:3,4 the 4
// means four milliseconds, so the hundredths come out as 00.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssTimes,
    testing::Values(TimeCase{"partExample", u"01:02:03,456", u"1:02:03.45"},
                    TimeCase{"fullStop", u"01:02:03.456", u"1:02:03.45"},
                    TimeCase{"truncatedNotRounded", u"00:00:01,509", u"0:00:01.50"},
                    TimeCase{"lastBeforeTen", u"09:59:59,999", u"9:59:59.99"},
                    TimeCase{"tenHours", u"10:00:00,000", u"10:00:00.00"},
                    TimeCase{"twentyThree", u"23:59:59,999", u"23:59:59.99"},
                    TimeCase{"mostTheLayoutHolds", u"99:59:59,999", u"99:59:59.99"},
                    TimeCase{"zero", u"00:00:00,000", u"0:00:00.00"},
                    TimeCase{"minutesPastTheHour", u"00:75:00,000", u"0:75:00.00"},
                    TimeCase{"shortTimeNormalised", u"1:2:3,4", u"1:02:03.00"},
                    TimeCase{"noValue", u"", u"0:00:00.00"}),
    [](const testing::TestParamInfo<TimeCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

struct ReadTimeCase
{
    const char *name;
    const char16_t *ass;
    const char16_t *timeCode; // empty: not a time
};

class AssTimeReading : public testing::TestWithParam<ReadTimeCase>
{
};

TEST_P(AssTimeReading, givesTheTimeCode)
{
    // QString treats null and empty as equal, so a refused time may come back as either.
    EXPECT_EQ(AssFormat::timeCodeFromAssTime(GetParam().ass),
              QString::fromUtf16(GetParam().timeCode));
}

// Here the fraction is decimal: .5 gives 500 ms and .345 keeps its three digits. Times out of
// range are clamped, malformed ones refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssTimeReading,
    testing::Values(ReadTimeCase{"usual", u"1:02:03.45", u"01:02:03,450"},
                    ReadTimeCase{"twoHourDigits", u"12:02:03.45", u"12:02:03,450"},
                    ReadTimeCase{"oneFractionDigit", u"0:00:01.5", u"00:00:01,500"},
                    ReadTimeCase{"colonBeforeFraction", u"0:00:01:50", u"00:00:01,500"},
                    ReadTimeCase{"singleDigitParts", u"0:1:2.345", u"00:01:02,345"},
                    ReadTimeCase{"noFraction", u"0:00:07", u"00:00:07,000"},
                    ReadTimeCase{"blanksAround", u" 0:00:01.00 ", u"00:00:01,000"},
                    ReadTimeCase{"negativeIsZero", u"-0:00:05.00", u"00:00:00,000"},
                    ReadTimeCase{"hundredHoursIsTheLatest", u"100:00:00.00", u"99:59:59,999"},
                    ReadTimeCase{"letters", u"0:0a:00.00", u""},
                    ReadTimeCase{"noMinutes", u"12.5", u""}, ReadTimeCase{"empty", u"", u""}),
    [](const testing::TestParamInfo<ReadTimeCase> &info) { return std::string(info.param.name); });

} // namespace

/*
 * Runs each text through leadingInteger twice, once with its default limits and once with a cap of
 * 99, and compares both results with the table. Parsing stops at the first character that does not
 * fit, and a text without a leading number gives 0.
 */
#include "model/leadinginteger.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

struct LeadingCase
{
    const char *text;
    int asInt;         // saturated at int's ends
    qint64 cappedAt99; // magnitude capped at 99
    friend std::ostream &operator<<(std::ostream &out, const LeadingCase &c)
    {
        return out << '"' << c.text << '"';
    }
};

class LeadingInteger : public testing::TestWithParam<LeadingCase>
{
};

TEST_P(LeadingInteger, ReadsTheLeadingNumber)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(leadingInteger(text), GetParam().asInt);
    EXPECT_EQ(leadingInteger(text, 99), GetParam().cappedAt99);
}

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// The sign must touch its digits, so "- 5" gives 0 while "-5" gives -5. The cap works on the
// magnitude and keeps the sign: "-148" becomes -99. "2147483648" is one above intMax and
// saturates, while "-2147483648" is exactly intMin.
INSTANTIATE_TEST_SUITE_P(Cases, LeadingInteger,
                         testing::Values(LeadingCase{"48", 48, 48}, LeadingCase{"  12", 12, 12},
                                         LeadingCase{"7abc", 7, 7}, LeadingCase{"+5", 5, 5},
                                         LeadingCase{"-5", -5, -5}, LeadingCase{"", 0, 0},
                                         LeadingCase{"abc", 0, 0}, LeadingCase{"- 5", 0, 0},
                                         LeadingCase{"1.9", 1, 1}, LeadingCase{"148", 148, 99},
                                         LeadingCase{"-148", -148, -99},
                                         LeadingCase{"2147483648", intMax, 99},
                                         LeadingCase{"-2147483648", intMin, -99},
                                         LeadingCase{"99999999999999999999", intMax, 99},
                                         LeadingCase{"-99999999999999999999", intMin, -99}));

} // namespace

/*
 * Checks that typed text is taken as a 1-based line number when it is a bare number and as a time
 * when it has a colon or a decimal mark, against one shared list of three lines.
 */
#include "rules/linejump.h"

#include "support/timedlines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Row 2 starts before row 1, so the cases can tell the next start in time from the next row down.
const LineList lines = timedLines({{u"00:00:01,000", u"00:00:02,000"},
                                   {u"00:01:02,000", u"00:01:03,000"},
                                   {u"00:00:30,000", u"00:00:40,000"}});

struct JumpCase
{
    const char16_t *typed;
    std::optional<int> row;
    friend std::ostream &operator<<(std::ostream &out, const JumpCase &c)
    {
        return out << QString::fromUtf16(c.typed).toStdString();
    }
};

class TargetRow : public testing::TestWithParam<JumpCase>
{
};

} // namespace

TEST_P(TargetRow, GoesToTheLine)
{
    EXPECT_EQ(LineJump::targetRow(lines, QString::fromUtf16(GetParam().typed)), GetParam().row);
}

// Numbers out of range are clamped: 0 gives row 0 and 99 gives row 2. A line's end is exclusive,
// so 00:00:02,000 is past row 0 and goes to the next start, 30 s in row 2. 2:00 is after every
// line and gives the last row.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetRow,
    testing::Values(JumpCase{u"2", 1}, JumpCase{u" 3 ", 2}, JumpCase{u"99", 2}, JumpCase{u"0", 0},
                    JumpCase{u"00:01:02,500", 1}, JumpCase{u"1:02.5", 1}, JumpCase{u"35.5", 2},
                    JumpCase{u"0:35", 2}, JumpCase{u"00:00:02,000", 2}, JumpCase{u"2:00", 2},
                    JumpCase{u"0：0：1，5", 0}, JumpCase{u"abc", {}}, JumpCase{u"1:2:3:4", {}},
                    JumpCase{u"-2", {}}, JumpCase{u"1:xx", {}}, JumpCase{u"", {}}));

TEST(TargetRow, NothingInAnEmptyList)
{
    EXPECT_EQ(LineJump::targetRow({}, u"1"), std::nullopt);
}

TEST(TypedTime, ReadsOneToThreeFields)
{
    EXPECT_EQ(LineJump::typedTime(u"00:01:02,500"), 62500);
    EXPECT_EQ(LineJump::typedTime(u"1:02.5"), 62500);
    EXPECT_EQ(LineJump::typedTime(u"62.5"), 62500);
    EXPECT_EQ(LineJump::typedTime(u"62"), std::nullopt) << "a number alone is a line number";
}

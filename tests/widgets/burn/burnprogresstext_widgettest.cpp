// The words the progress dialog shows while a burn runs.
#include "burn/burnrun.h"

#include <gtest/gtest.h>

namespace {

struct ProgressCase
{
    const char *name;
    BurnProgress progress;
    const char *text;
};

class BurnProgressText : public testing::TestWithParam<ProgressCase>
{
};

TEST_P(BurnProgressText, says_how_far_and_how_long)
{
    EXPECT_EQ(burnProgressText(GetParam().progress).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Burn, BurnProgressText,
    testing::Values(
        ProgressCase{"started", {0, 60000, -1, 0}, "已完成 0%（每秒 0 帧）"},
        ProgressCase{
            "midway", {30000, 60000, 65000, 119.6}, "已完成 50%，剩余约 1:05（每秒 120 帧）"},
        // A part of a second left is a second, not nothing.
        ProgressCase{
            "last_second", {59900, 60000, 200, 240}, "已完成 99%，剩余约 0:01（每秒 240 帧）"},
        ProgressCase{
            "hours_left", {1000, 7200000, 3720000, 25}, "已完成 0%，剩余约 62:00（每秒 25 帧）"},
        ProgressCase{"length_unknown", {42500, 0, -1, 30}, "已压制到 42 秒"}),
    [](const testing::TestParamInfo<ProgressCase> &info) { return std::string(info.param.name); });

} // namespace

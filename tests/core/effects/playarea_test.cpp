/*
 * Checks how the play area is worked out from a script's two size rows when one or both are
 * missing or unusable, and where a line's anchor falls inside it.
 */
#include "effects/playarea.h"

#include <gtest/gtest.h>

TEST(PlayArea, FillsAMissingSizeAsLibassDoes)
{
    // A single usable size gives the other at 4:3, as 720 * 4 / 3 = 960, except that 1280 and 1024
    // go together.
    const struct
    {
        const char *x; // nullptr: no such row
        const char *y;
        PlayArea area;
    } cases[] = {
        {"1920", "1080", {1920, 1080}},
        {nullptr, nullptr, {384, 288}},
        {"", "", {384, 288}},
        {"640", nullptr, {640, 480}},
        {"1280", nullptr, {1280, 1024}},
        {nullptr, "720", {960, 720}},
        {nullptr, "1024", {1280, 1024}},
        {"0", "abc", {384, 288}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.x ? c.x : "-") + "x" + (c.y ? c.y : "-"));
        ScriptInfo info;
        info.scriptInfoX = c.x ? std::optional(QString::fromUtf8(c.x)) : std::nullopt;
        info.scriptInfoY = c.y ? std::optional(QString::fromUtf8(c.y)) : std::nullopt;
        EXPECT_EQ(PlayArea::of(info), c.area);
    }
}

TEST(PlayArea, AnchorFollowsAlignmentAndMargins)
{
    const PlayArea area{384, 288};
    // Bottom centre lies midway between the side margins: 10 + (384 - 10 - 20) / 2 = 187, and 288
    // - 15 = 273.
    EXPECT_EQ(area.anchor(2, 10, 20, 15), QPoint(187, 273));
    EXPECT_EQ(area.anchor(7, 10, 20, 15), QPoint(10, 15));
    EXPECT_EQ(area.anchor(6, 10, 20, 15), QPoint(364, 144));
    EXPECT_EQ(area.anchor(0, 0, 0, 0), QPoint(192, 288)) << "no alignment is bottom centre";
}

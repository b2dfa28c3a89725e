/*
 * Checks that withoutOverrideBlocks drops closed blocks wherever they stand but keeps braces
 * without a partner: "}{}" loses its block and leaves "}".
 */
#include "effects/overridestrip.h"

#include <gtest/gtest.h>

TEST(OverrideStrip, RemovesEveryClosedBlockAndKeepsTheRest)
{
    const struct
    {
        const char16_t *text;
        const char16_t *stripped;
    } cases[] = {
        {u"{\\an8\\fs40}上面{\\i1}斜体{\\i0}", u"上面斜体"},
        {u"no tags", u"no tags"},
        {u"a {unclosed", u"a {unclosed"},
        {u"{\\b1}x{y", u"x{y"},
        {u"}{}", u"}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutOverrideBlocks(c.text), QString::fromUtf16(c.stripped));
}

/*
 * Checks the mapping between stored text, whose breaks may be CR LF, and shown text with a single
 * LF per break, for content and positions.
 */
#include "rules/shownlinebreaks.h"

#include <gtest/gtest.h>

using namespace ShownLineBreaks;

TEST(ShownLineBreaks, ShowsEachCrLfAsOneLf)
{
    EXPECT_EQ(shownText(u"ab\r\ncd\nef"), u"ab\ncd\nef");
}

// The original's break style decides, with CR LF when it has no break to follow.
TEST(ShownLineBreaks, StoresTypedBreaksInTheStyleTheLineHad)
{
    struct Case
    {
        const char *name;
        QString shown;
        QString original;
        QString stored;
    };
    const Case cases[] = {
        {"no break before: CR LF", u"a\nb"_qs, u"ab"_qs, u"a\r\nb"_qs},
        {"CR LF before", u"a\nb\nc"_qs, u"a\r\nbc"_qs, u"a\r\nb\r\nc"_qs},
        {"LF alone before", u"a\nb\nc"_qs, u"a\nbc"_qs, u"a\nb\nc"_qs},
        {"no break typed", u"abc"_qs, u"a\nb"_qs, u"abc"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storedText(c.shown, c.original), c.stored);
    }
}

// Each CR LF passed adds one: shown 3 is stored 4, and shown 6, past two breaks, is stored 8. A
// position past the end stops at the end, and a lone LF adds nothing.
TEST(ShownLineBreaks, CountsACrLfAsOneShownCharacter)
{
    const QString stored = u"ab\r\ncd\r\nef"_qs;
    EXPECT_EQ(storedPosition(stored, 2), 2);
    EXPECT_EQ(storedPosition(stored, 3), 4);
    EXPECT_EQ(storedPosition(stored, 6), 8);
    EXPECT_EQ(storedPosition(stored, 99), stored.size());
    EXPECT_EQ(storedPosition(u"ab\ncd"_qs, 3), 3);
}

TEST(ShownLineBreaks, ShownAndStoredPositionsGoBothWays)
{
    const QString stored = u"ab\r\ncd\r\nef"_qs;
    for (qsizetype shown = 0; shown <= shownText(stored).size(); ++shown) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(shownPosition(stored, storedPosition(stored, shown)), shown);
    }
    EXPECT_EQ(shownPosition(stored, 4), 3) << "after the CR LF";
}

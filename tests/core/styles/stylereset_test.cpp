/*
 * Checks the rewriting of \r style resets inside the override blocks of subtitle text, and the
 * matching test for whether a text names a style.
 */
#include "styles/stylereset.h"

#include <gtest/gtest.h>

namespace {

struct ResetCase
{
    const char *text;
    const char *renamed; // 原文字幕 renamed 英文字幕
};

} // namespace

// Raw strings keep each backslash literal, so \N and \r reach the code as tags.
TEST(StyleReset, RenameRewritesEveryResetToTheStyleAndNothingElse)
{
    const ResetCase cases[] = {
        {R"(中文\N{\r原文字幕}English)", R"(中文\N{\r英文字幕}English)"},
        {R"({\r原文字幕}a{\r原文字幕}b)", R"({\r英文字幕}a{\r英文字幕}b)"},
        {R"({\fs20\r原文字幕\i1}a)", R"({\fs20\r英文字幕\i1}a)"},
        {R"({\r原文字幕 }a)", R"({\r英文字幕 }a)"},
        // A bare reset, another style, a longer name and text outside blocks stay.
        {R"({\r}a{\r原文字幕2}b{\rDefault}c)", R"({\r}a{\r原文字幕2}b{\rDefault}c)"},
        {R"({\r原文}a)", R"({\r原文}a)"},
        {R"(\r原文字幕 {\i1}a)", R"(\r原文字幕 {\i1}a)"},
        {R"({\fn原文字幕}a)", R"({\fn原文字幕}a)"},
        {R"(a{\r原文字幕)", R"(a{\r原文字幕)"},
        {"", ""},
    };
    for (const ResetCase &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StyleReset::renamed(text, u"原文字幕", u"英文字幕"),
                  QString::fromUtf8(c.renamed));
        // A row whose two texts are equal expects no reset to be found, so the table needs no
        // separate column for this.
        EXPECT_EQ(StyleReset::names(text, u"原文字幕"), text != QString::fromUtf8(c.renamed));
    }
}

TEST(StyleReset, ABareResetNamesNoStyle)
{
    // An empty style name must not match the bare tag, or the rename below would turn it into
    // {\rDefault}.
    EXPECT_FALSE(StyleReset::names(u"{\\r}a", u""));
    EXPECT_EQ(StyleReset::renamed(u"{\\r}a", u"", u"Default"), u"{\\r}a");
}

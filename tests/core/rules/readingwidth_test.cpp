/*
 * Checks the width of subtitle text as a reader counts it, where a Han character is 1 and a Latin
 * letter half, and how rows, blocks and unclosed braces affect the count.
 */
#include "rules/readingwidth.h"

#include <gtest/gtest.h>

#include <ostream>

struct WidthCase
{
    const char *name;
    QString text;
    double total;
    double widestRow;
    // Counts rows by their breaks, so text without a break is one row.
    int rows;
    friend std::ostream &operator<<(std::ostream &out, const WidthCase &c) { return out << c.name; }
};

class ReadingWidthCount : public testing::TestWithParam<WidthCase>
{
};

TEST_P(ReadingWidthCount, CountsAsChineseRulesDo)
{
    const WidthCase &c = GetParam();
    const ReadingWidth::TextMeasure measure = ReadingWidth::measure(c.text);
    EXPECT_DOUBLE_EQ(measure.total, c.total);
    EXPECT_DOUBLE_EQ(measure.widestRow, c.widestRow);
    EXPECT_EQ(measure.rows, c.rows);
}

// In "OK 2024" the space counts as well, so 7 halves make 3.5. A CR LF is one break, so the text
// with mixed breaks has three rows. An unclosed brace is counted with what follows it: 1 for the
// Han character and 3 halves give 2.5.
INSTANTIATE_TEST_SUITE_P(
    Counts, ReadingWidthCount,
    testing::Values(WidthCase{"han", u"你好世界"_qs, 4, 4, 1},
                    WidthCase{"kana_and_hangul", u"ひらカナ한국"_qs, 6, 6, 1},
                    WidthCase{"latin_letters_and_digits_half", u"OK 2024"_qs, 3.5, 3.5, 1},
                    WidthCase{"full_width_latin_and_punctuation", u"ＡＢ，。！"_qs, 5, 5, 1},
                    WidthCase{"ascii_punctuation_half", u"a,b."_qs, 2, 2, 1},
                    WidthCase{"ambiguous_quotes_count_one", u"“好”"_qs, 3, 3, 1},
                    WidthCase{"override_blocks_count_nothing", u"{\\an8\\fs20}你好{\\i1}"_qs, 2, 2,
                              1},
                    WidthCase{"ass_row_break", u"你好\\N世界啊"_qs, 5, 3, 2},
                    WidthCase{"line_breaks", u"一\r\n二三\n四五六"_qs, 6, 3, 3},
                    WidthCase{"soft_break_counts_nothing", u"你\\n好"_qs, 2, 2, 1},
                    WidthCase{"han_beyond_the_basic_plane", u"𠀀好"_qs, 2, 2, 1},
                    WidthCase{"combining_mark_counts_nothing", u"e\u0301"_qs, 0.5, 0.5, 1},
                    WidthCase{"unclosed_brace_counts_as_text", u"好{ab"_qs, 2.5, 2.5, 1}));

// The setting reaches letters but not full-width punctuation: with 1 for a letter, two letters and
// a Han character make 3.
TEST(ReadingWidthTest, LatinWidthIsASetting)
{
    EXPECT_DOUBLE_EQ(ReadingWidth::measure(u"ab你"_qs, 1).total, 3);
    EXPECT_DOUBLE_EQ(ReadingWidth::ofCharacter(U'a', 0.25), 0.25);
    EXPECT_DOUBLE_EQ(ReadingWidth::ofCharacter(U'，', 0.25), 1) << "punctuation keeps its width";
}

// Blocks, spaces and row breaks alone are not visible text, but a single full stop is. In the last
// case the block runs from the first brace to the closing one, so the inner brace is part of it
// and nothing is left open.
TEST(ReadingWidthTest, VisibleTextAndUnclosedBrace)
{
    EXPECT_FALSE(ReadingWidth::measure(u"{\\an8} \\N "_qs).hasVisibleText);
    EXPECT_TRUE(ReadingWidth::measure(u"{\\an8}。"_qs).hasVisibleText);
    EXPECT_TRUE(ReadingWidth::measure(u"好{\\i1"_qs).hasUnclosedBrace);
    EXPECT_FALSE(ReadingWidth::measure(u"{a{b}c"_qs).hasUnclosedBrace);
}

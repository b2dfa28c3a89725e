/*
 * Checks where RowBreaker splits rows that are wider than its limit. Most cases are table rows
 * that share one test body, grouped into Chinese text, closing marks, mixed text and Latin text.
 * The body breaks the text with \N and then breaks the result again, which must change nothing.
 * The plain tests cover the other line ends, the break chosen from the text itself, and text that
 * needs no break.
 */
#include "chinese/rowbreaker.h"

#include "rules/readingwidth.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct BreakCase
{
    const char *name;
    double maxWidth;
    QString input;
    QString output;
    friend std::ostream &operator<<(std::ostream &out, const BreakCase &c) { return out << c.name; }
};

class RowBreaking : public testing::TestWithParam<BreakCase>
{
};

TEST_P(RowBreaking, BreaksWhereChineseRulesAllow)
{
    const BreakCase &c = GetParam();
    const RowBreaker breaker(c.maxWidth);
    const QString result = breaker.broken(c.input, u"\\N");
    EXPECT_EQ(result, c.output);
    // If a row were still too wide and could be split, or an existing \N were not seen as a row
    // end, this second call would add another break.
    EXPECT_EQ(breaker.broken(result, u"\\N"), result) << "broken rows fit";
}

// Eighteen Han characters at width 16 become 9 and 9; at width 8 two rows of 9 would not fit, so
// there are three of 6. A comma or pause near the middle wins over an even split: the first text
// breaks 13 to 9, not 11 to 11. A blank at the break is replaced by it. Rows already there are
// never joined: 短句 stays alone while the ten characters after it split 5 and 5.
INSTANTIATE_TEST_SUITE_P(
    Chinese, RowBreaking,
    testing::Values(BreakCase{"after_the_comma_near_the_middle", 16,
                              u"我们今天晚上一起去看电影，然后再去吃饭好不好"_qs,
                              u"我们今天晚上一起去看电影，\\N然后再去吃饭好不好"_qs},
                    BreakCase{"a_pause_blank_becomes_the_break", 16,
                              u"我们今天晚上一起去看电影 然后再去吃饭好不好"_qs,
                              u"我们今天晚上一起去看电影\\N然后再去吃饭好不好"_qs},
                    BreakCase{"between_han_in_the_middle", 16,
                              u"一二三四五六七八九十一二三四五六七八"_qs,
                              u"一二三四五六七八九\\N十一二三四五六七八"_qs},
                    BreakCase{"three_rows_when_two_are_too_few", 8,
                              u"一二三四五六七八九十一二三四五六七八"_qs,
                              u"一二三四五六\\N七八九十一二\\N三四五六七八"_qs},
                    BreakCase{"narrow_enough_stays", 16, u"我们今天晚上一起去看电影"_qs,
                              u"我们今天晚上一起去看电影"_qs},
                    BreakCase{"each_row_on_its_own", 8, u"短句\\N一二三四五六七八九十"_qs,
                              u"短句\\N一二三四五\\N六七八九十"_qs}));

INSTANTIATE_TEST_SUITE_P(Closing, RowBreaking,
                         testing::Values(
                             // The even middle falls inside the quote or before the marks: the
                             // break goes after them, never before.
                             BreakCase{"no_row_starts_with_a_closing_quote", 10,
                                       u"他说「一二三四五」六七八九十"_qs,
                                       u"他说「一二三四五」\\N六七八九十"_qs},
                             BreakCase{"no_row_starts_with_a_stop", 8, u"一二三四五。六七八九"_qs,
                                       u"一二三四五。\\N六七八九"_qs},
                             BreakCase{"no_row_starts_with_an_ellipsis", 8,
                                       u"一二三四五……六七八"_qs, u"一二三四五……\\N六七八"_qs}));

// A block at the break goes with the text after it, so \N stands before {\i1}. In the last case
// only the four Han characters count against the width of 8, not the drawing commands.
INSTANTIATE_TEST_SUITE_P(
    Mixed, RowBreaking,
    testing::Values(
        BreakCase{"never_inside_a_latin_word", 12, u"我昨天在Starbucks遇到了一个演员"_qs,
                  u"我昨天在Starbucks\\N遇到了一个演员"_qs},
        BreakCase{"tags_stay_with_their_row", 8, u"{\\an8}一二三四五{\\i1}六七八九十{\\i0}"_qs,
                  u"{\\an8}一二三四五\\N{\\i1}六七八九十{\\i0}"_qs},
        BreakCase{"drawing_not_measured", 8, u"{\\p1}m 0 0 l 100 100 100 0{\\p0}一二三四"_qs,
                  u"{\\p1}m 0 0 l 100 100 100 0{\\p0}一二三四"_qs}));

// The first result row has 24 characters at width 16 and still holds a blank to break at, so the
// width is no character count: a Latin letter takes less than one. A word without any break place
// stays whole even when it is too wide.
INSTANTIATE_TEST_SUITE_P(
    Latin, RowBreaking,
    testing::Values(BreakCase{"at_blanks_evenly", 16,
                              u"Internationalization and localization are complicated"_qs,
                              u"Internationalization and\\Nlocalization are complicated"_qs},
                    BreakCase{"never_after_a_hyphen", 11, u"a well-known state-of-the-art idea"_qs,
                              u"a well-known\\Nstate-of-the-art idea"_qs},
                    BreakCase{"one_long_word_stays", 4, u"Supercalifragilistic"_qs,
                              u"Supercalifragilistic"_qs},
                    // ICU breaks after each tab of a run: the run goes whole, once.
                    BreakCase{"a_run_of_tabs_goes_whole", 2, u"ab \t\t\tcd"_qs, u"ab\\Ncd"_qs}));

TEST(RowBreakerTest, LineEndsForSrt)
{
    const RowBreaker breaker(8);
    // The CRLF already in the text ends a row, so 你好 is not measured together with the next one.
    EXPECT_EQ(breaker.broken(u"你好\r\n一二三四五六七八九十"_qs, u"\r\n"),
              u"你好\r\n一二三四五\r\n六七八九十"_qs);
}

TEST(RowBreakerTest, BreaksAsTheTextDoes)
{
    const RowBreaker breaker(8);
    const QString wide = u"一二三四五六七八九十"_qs;
    // With no break in the text to copy, CRLF is used; otherwise the new break takes the form of
    // the one already there.
    EXPECT_EQ(breaker.broken(wide), u"一二三四五\r\n六七八九十"_qs);
    EXPECT_EQ(breaker.broken(u"好\n"_qs + wide), u"好\n一二三四五\n六七八九十"_qs);
    EXPECT_EQ(breaker.broken(u"好\r\n"_qs + wide), u"好\r\n一二三四五\r\n六七八九十"_qs);
}

TEST(RowBreakerTest, UnchangedTextIsTheSameText)
{
    const RowBreaker breaker(16);
    const QString text = u"{\\an8}你好，世界"_qs;
    // Equal pointers show that the text was handed back with its own buffer, not rebuilt.
    EXPECT_EQ(breaker.broken(text, u"\\N").constData(), text.constData());
}

} // namespace

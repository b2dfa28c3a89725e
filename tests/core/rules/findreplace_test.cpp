/*
 * Checks searching and replacing in subtitle lines. Options are compiled into a TextPattern, which
 * is then applied to a single text, to a chosen field over a scope of rows, or step by step from a
 * cursor position. The tables pin down the replacement syntax and the wrapping of searches, and
 * separate tests cover invalid expressions and the choice of field. Replacing over rows returns
 * the new values instead of changing the list, which is passed on unchanged from check to check.
 */
#include "rules/findreplace.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace FindReplace;

namespace {

// The effect comes before the actor. Both are strings, so swapping them would still compile and
// put the value in the wrong field.
SubtitleModel lineWith(const QString &text, const QString &style = u"Default"_qs,
                       const QString &effect = {}, const QString &actor = {})
{
    SubtitleModel line;
    line.setFromTime(u"00:00:00,000"_qs);
    line.setToTime(u"00:00:02,000"_qs);
    line.setSubtitleString(text);
    line.setStyleName(style);
    line.setCurrentScroll(effect);
    line.setActor(actor);
    return line;
}

// Row numbers in the expected results are indexes into the given texts.
LineList linesWithTexts(const QStringList &texts)
{
    LineList lines;
    for (const QString &text : texts)
        lines.append(lineWith(text));
    return lines;
}

// Case matching is switched on here, so the expressions in the table are exact unless they say
// otherwise. The field is left at its default, which is the subtitle text.
FindOptions regex(const QString &find, const QString &replace)
{
    FindOptions options;
    options.findText = find;
    options.replaceText = replace;
    options.regularExpression = true;
    options.matchCase = true;
    return options;
}

// The two flags follow each other as plain booleans: (false, true) means ignoring case and
// matching whole words.
FindOptions literal(const QString &find, const QString &replace, bool matchCase = false,
                    bool wholeWord = false)
{
    FindOptions options;
    options.findText = find;
    options.replaceText = replace;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    return options;
}

} // namespace

// One text with every match replaced.
struct ReplaceCase
{
    const char *name;
    FindOptions options;
    QString text;
    QString expected;
    int count;
    friend std::ostream &operator<<(std::ostream &out, const ReplaceCase &c)
    {
        return out << c.name;
    }
};

class ReplaceInText : public testing::TestWithParam<ReplaceCase>
{
};

TEST_P(ReplaceInText, ReplacesEveryMatch)
{
    const ReplaceCase &c = GetParam();
    const TextPattern pattern(c.options);
    // Stops a case whose expression does not compile, and prints the reason, since its replacement
    // result would mean nothing.
    ASSERT_TRUE(pattern.isValid()) << pattern.errorString().toStdString();
    // Starts at a value no replacement can report, so a count that is never written fails even
    // where zero is expected.
    int count = -1;
    EXPECT_EQ(pattern.replacedAll(c.text, &count), c.expected);
    EXPECT_EQ(count, c.count);
}

// A two-digit reference holds only if that group exists: with one group "$10" is group 1 and then
// a 0, giving "a0", while with twelve groups "$12$1" gives "la". "$$" stands for a dollar sign,
// and a backslash has no special meaning, so ASS tags can be typed as they are. Empty matches must
// move on: "x*" in "ab" matches at 0, 1 and 2, giving "-a-b-" and a count of 3. Whole-word
// matching also has to work for "-x", where a plain word boundary before the hyphen would fail
// after a space.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReplaceInText,
    testing::Values(
        ReplaceCase{"captures_swap", regex(u"(\\w+) (\\w+)"_qs, u"$2 $1"_qs), u"hello world"_qs,
                    u"world hello"_qs, 1},
        ReplaceCase{"whole_match_and_dollar", regex(u"\\d+"_qs, u"$$$0"_qs), u"a 5 b 12"_qs,
                    u"a $5 b $12"_qs, 2},
        ReplaceCase{"two_digit_group_only_when_it_exists", regex(u"(a)"_qs, u"$10"_qs), u"a"_qs,
                    u"a0"_qs, 1},
        ReplaceCase{"twelve_groups_take_two_digits",
                    regex(u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)"_qs, u"$12$1"_qs),
                    u"abcdefghijkl"_qs, u"la"_qs, 1},
        ReplaceCase{"missing_group_stays_as_typed", regex(u"(a)"_qs, u"$7"_qs), u"a"_qs, u"$7"_qs,
                    1},
        ReplaceCase{"named_group", regex(u"(?<who>张三)"_qs, u"[${who}]"_qs), u"张三说"_qs,
                    u"[张三]说"_qs, 1},
        ReplaceCase{"backslash_is_text_for_ass_tags", regex(u"^"_qs, u"{\\1c&HFF&}"_qs), u"x"_qs,
                    u"{\\1c&HFF&}x"_qs, 1},
        ReplaceCase{"unicode_word_class_knows_han", regex(u"(\\w+)，"_qs, u"$1、"_qs),
                    u"你好，世界"_qs, u"你好、世界"_qs, 1},
        ReplaceCase{"empty_matches_advance", regex(u"x*"_qs, u"-"_qs), u"ab"_qs, u"-a-b-"_qs, 3},
        ReplaceCase{"literal_ignores_case_by_default", literal(u"abc"_qs, u"x"_qs), u"ABC abc"_qs,
                    u"x x"_qs, 2},
        ReplaceCase{"literal_match_case", literal(u"abc"_qs, u"x"_qs, true), u"ABC abc"_qs,
                    u"ABC x"_qs, 1},
        ReplaceCase{"literal_takes_specials_literally", literal(u"a.b"_qs, u"$1"_qs), u"a.b axb"_qs,
                    u"$1 axb"_qs, 1},
        ReplaceCase{"whole_word", literal(u"cat"_qs, u"dog"_qs, false, true),
                    u"cat catalog Cat bobcat"_qs, u"dog catalog dog bobcat"_qs, 2},
        ReplaceCase{"whole_word_with_punctuation_edge", literal(u"-x"_qs, u"y"_qs, true, true),
                    u"a -x -xb"_qs, u"a y -xb"_qs, 1},
        ReplaceCase{"no_match_leaves_text", literal(u"zzz"_qs, u"y"_qs), u"abc"_qs, u"abc"_qs, 0}));

TEST(TextPatternTest, InvalidExpressionSaysWhereAndMatchesNothing)
{
    // The group is still open at the end of three characters, so the error sits at offset 3 and is
    // shown to the user counted from one, as character 4.
    const TextPattern pattern(regex(u"(ab"_qs, u"x"_qs));
    EXPECT_FALSE(pattern.isValid());
    EXPECT_TRUE(pattern.errorString().startsWith(u"正则表达式有误"))
        << pattern.errorString().toStdString();
    EXPECT_TRUE(pattern.errorString().contains(u"第 4 个字符"))
        << pattern.errorString().toStdString();
    // An invalid pattern must act as one without matches, even on a text equal to the expression:
    // the text comes back as it was and the count is set to 0.
    int count = -1;
    EXPECT_EQ(pattern.replacedAll(u"(ab"_qs, &count), u"(ab");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(replaceAll(linesWithTexts({u"(ab"_qs}), allRows(1), pattern).values.empty());
}

TEST(TextPatternTest, WholeWordDoesNotMendAStrayParenthesis)
{
    // Put inside a group, as in (?:a)(b), this text would become balanced and compile. It
    // therefore has to be judged as typed, and the reported position has to count in the typed
    // text: the stray parenthesis is character 2.
    FindOptions options = regex(u"a)(b"_qs, {});
    options.wholeWord = true;
    const TextPattern pattern(options);
    ASSERT_FALSE(pattern.isValid()) << "the word edges must not close the stray group";
    EXPECT_TRUE(pattern.errorString().contains(u"第 2 个字符"))
        << pattern.errorString().toStdString();
}

TEST(ReplaceAllTest, OnlyTheScopeAndTheChosenField)
{
    // The word "Default" stands in a different mix of fields in each row: text and style in row 0,
    // style in row 1, actor in row 2. A search in the wrong field would thus return other rows.
    LineList lines = {lineWith(u"Default"_qs, u"Default"_qs), lineWith(u"b"_qs, u"Default"_qs),
                      lineWith(u"c"_qs, u"Top"_qs, u"Banner;5"_qs, u"Default"_qs)};
    FindOptions options = literal(u"Default"_qs, u"主"_qs, true);
    options.field = Field::Style;
    // Row 2 is in scope but has no match, so it gets no entry: the result lists changed rows with
    // their new values, not the whole scope.
    const ReplaceAllResult styles = replaceAll(lines, {1, 2}, TextPattern(options));
    ASSERT_EQ(styles.values.size(), 1u) << "row 0 is outside the scope, row 2 has style Top";
    EXPECT_EQ(styles.values[0].row, 1);
    EXPECT_EQ(styles.values[0].value, u"主");
    EXPECT_EQ(styles.count, 1);

    // Changing the field needs a newly built TextPattern, as the pattern is made from the options.
    options.field = Field::Actor;
    const ReplaceAllResult actors = replaceAll(lines, allRows(3), TextPattern(options));
    ASSERT_EQ(actors.values.size(), 1u);
    EXPECT_EQ(actors.values[0].row, 2);

    // Assigning a new set of options also resets the field, so it has to be chosen again below.
    options = literal(u";5"_qs, u";9"_qs);
    options.field = Field::Effect;
    const ReplaceAllResult effects = replaceAll(lines, allRows(3), TextPattern(options));
    ASSERT_EQ(effects.values.size(), 1u);
    EXPECT_EQ(effects.values[0].value, u"Banner;9");
    EXPECT_EQ(propertyOf(Field::Effect), SubtitleModel::Property::CurrentScroll);
}

// Successive searches from a row and position, and where each lands.
struct StepCase
{
    const char *name;
    QStringList texts;
    std::vector<int> scope; // empty: all rows
    bool forward;
    // Row -1 stands for no start row, and a forward search then begins at the top without counting
    // as wrapped.
    int fromRow;
    // Going forward, a match may start at or after this offset; going backward, it has to start
    // before it. In "ab ab", forward from 2 finds offset 3, and backward from 3 finds offset 0.
    qsizetype fromPosition;
    // Holds row, offset, length and whether the search wrapped; no value means no match in the
    // scope.
    std::optional<FieldMatch> expected;
    friend std::ostream &operator<<(std::ostream &out, const StepCase &c) { return out << c.name; }
};

class FindStep : public testing::TestWithParam<StepCase>
{
};

TEST_P(FindStep, LandsOnTheNextMatch)
{
    const StepCase &c = GetParam();
    const LineList lines = linesWithTexts(c.texts);
    // Since an empty scope in the table is replaced by all rows, a search over no rows cannot be
    // written as a case here.
    const std::vector<int> scope = c.scope.empty() ? allRows(int(lines.size())) : c.scope;
    const TextPattern pattern(literal(u"ab"_qs, {}));
    const std::optional<FieldMatch> found =
        c.forward ? findNext(lines, scope, pattern, c.fromRow, c.fromPosition)
                  : findPrevious(lines, scope, pattern, c.fromRow, c.fromPosition);
    EXPECT_EQ(found, c.expected);
}

// A wrapped search comes back to its start row: in "ab x" from offset 2, the match at offset 0 is
// still found and marked as wrapped. A start row outside the scope is allowed: with scope 0 and 2,
// going forward from row 1 lands on row 2, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Steps, FindStep,
    testing::Values(
        StepCase{"from_the_top", {u"x"_qs, u"xab"_qs}, {}, true, -1, 0, FieldMatch{1, 1, 2, false}},
        StepCase{
            "later_in_the_same_row", {u"ab ab"_qs}, {}, true, 0, 2, FieldMatch{0, 3, 2, false}},
        StepCase{
            "wraps_to_the_top", {u"ab"_qs, u"x"_qs}, {}, true, 1, 0, FieldMatch{0, 0, 2, true}},
        StepCase{"wraps_to_the_earlier_part_of_the_start_row",
                 {u"ab x"_qs},
                 {},
                 true,
                 0,
                 2,
                 FieldMatch{0, 0, 2, true}},
        StepCase{"scope_skips_rows",
                 {u"ab"_qs, u"x"_qs, u"ab"_qs},
                 {1, 2},
                 true,
                 -1,
                 0,
                 FieldMatch{2, 0, 2, false}},
        StepCase{"outside_scope_starts_at_the_next_scope_row",
                 {u"ab"_qs, u"x"_qs, u"ab"_qs},
                 {0, 2},
                 true,
                 1,
                 0,
                 FieldMatch{2, 0, 2, false}},
        StepCase{
            "previous_in_the_same_row", {u"ab ab"_qs}, {}, false, 0, 3, FieldMatch{0, 0, 2, false}},
        StepCase{"previous_wraps_to_the_bottom",
                 {u"x"_qs, u"ab"_qs},
                 {},
                 false,
                 0,
                 0,
                 FieldMatch{1, 0, 2, true}},
        StepCase{"nothing_anywhere", {u"x"_qs, u"y"_qs}, {}, true, 0, 0, std::nullopt}));

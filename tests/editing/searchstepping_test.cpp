/*
 * Drives a find-next search over subtitle lines and checks the row it selects for each request.
 * SearchStepping carries state between calls: cunchu keeps the last text sent and searchIg the row
 * where the next search starts. Sending a new text only stores it; sending it again searches from
 * searchIg, moves that past a match, and goes back to the top when nothing is left.
 * containsCanonically, tested at the end, decides matches by canonical equivalence, so composed
 * and decomposed letters are equal.
 */
#include "editing/searchstepping.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

LineList linesWithTexts(std::initializer_list<const char16_t *> texts)
{
    LineList lines;
    for (const char16_t *text : texts) {
        SubtitleModel line;
        // Read before the append, so the first line gets index 1.
        line.setIndex(QString::number(lines.size() + 1));
        line.setFromTime(u"00:00:00,000"_qs);
        line.setToTime(u"00:00:05,000"_qs);
        line.setSubtitleString(QString::fromUtf16(text));
        // The same style name on each line lets a case search for "Default" and show that styles
        // are not searched.
        line.setStyleName(u"Default"_qs);
        line.setCurrentScroll(u""_qs);
        lines.append(line);
    }
    return lines;
}

// Stands for an empty optional, so a whole sequence fits in a vector of int; no row has this
// number.
constexpr int none = -1;

} // namespace

// The field's text sent again and again, and the row each sending selects.
struct StepCase
{
    // Also used unchanged as the gtest name, so it may hold only letters, digits and underscores.
    const char *name;
    LineList lines;
    std::vector<const char16_t *> sent;
    std::vector<int> selected;
    friend std::ostream &operator<<(std::ostream &out, const StepCase &c) { return out << c.name; }
};

class SearchSteps : public testing::TestWithParam<StepCase>
{
};

TEST_P(SearchSteps, SelectTheExpectedRows)
{
    const StepCase &c = GetParam();
    // One object serves the whole sequence, because the results depend on what earlier calls left
    // in it.
    SearchStepping search;
    std::vector<int> selected;
    for (const char16_t *text : c.sent)
        selected.push_back(
            search.doSearchSubtitle(QString::fromUtf16(text), c.lines).value_or(none));
    // Comparing whole vectors shows the full path of the search when a step goes wrong.
    EXPECT_EQ(selected, c.selected);
}

// In the first case sending 1 stores "hit", sendings 2 and 3 find rows 1 and 4, sending 4 finds
// nothing in row 5 and resets, and sending 5 finds row 1 again. In the second case the match on
// row 5 leaves the start past the end, so the next sending wraps without a miss in between. In the
// third, switching to "b" costs one sending to store it and then starts from row 0, not from row
// 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchSteps,
    testing::Values(StepCase{"RunsToTheEndThenStartsAgain",
                             linesWithTexts({u"x", u"hit", u"x", u"x", u"hit", u"x"}),
                             {u"hit", u"hit", u"hit", u"hit", u"hit"},
                             {none, 1, 4, none, 1}},
                    StepCase{"MatchOnTheLastLineWrapsAtOnce",
                             linesWithTexts({u"x", u"hit", u"x", u"x", u"x", u"hit"}),
                             {u"hit", u"hit", u"hit", u"hit"},
                             {none, 1, 5, 1}},
                    StepCase{"ChangedTextRestartsFromTheTop",
                             linesWithTexts({u"x", u"a", u"b", u"x", u"ab", u"x"}),
                             {u"a", u"a", u"a", u"b", u"b", u"b"},
                             {none, 1, 4, none, 2, 4}},
                    StepCase{"OnlyTheTextIsSearchedNotTheStyle",
                             linesWithTexts({u"hello", u"world"}),
                             {u"Default", u"Default"},
                             {none, none}},
                    StepCase{"CaseSensitive",
                             linesWithTexts({u"ABC", u"xabcx"}),
                             {u"abc", u"abc", u"abc"},
                             {none, 1, 1}},
                    StepCase{"EmptyTextMatchesNothing",
                             linesWithTexts({u"a", u"b"}),
                             {u"", u"", u""},
                             {none, none, none}},
                    StepCase{"EmptyList", LineList(), {u"a", u"a"}, {none, none}},
                    StepCase{"OverrideBlocksAndBreaksAreSearchedAsStored",
                             linesWithTexts({u"{\\i1}one\r\ntwo"}),
                             {u"}one\r\nt", u"}one\r\nt"},
                             {none, 0}},
                    StepCase{"DecomposedTextFindsPrecomposedLine",
                             linesWithTexts({u"x", u"caf\u00e9"}),
                             {u"cafe\u0301", u"cafe\u0301"},
                             {none, 1}}),
    [](const testing::TestParamInfo<StepCase> &info) { return info.param.name; });

TEST(SearchStepping, NoMatchBeforeTheEndLeavesTheNextSearchAtTheTop)
{
    const LineList lines = linesWithTexts({u"hit", u"x", u"x"});
    // Begins with "hit" already stored and the search starting at row 1, beyond the only match.
    SearchStepping search{u"hit"_qs, 1, 0};
    EXPECT_FALSE(search.doSearchEach(u"hit"_qs, lines).has_value());
    EXPECT_EQ(search.searchIg, 0);
    // Comparing the optional with 0 also fails when it is empty, so this checks that a row was
    // found.
    EXPECT_EQ(search.doSearchEach(u"hit"_qs, lines), 0);
    EXPECT_EQ(search.searchIg, 1);
}

TEST(SearchStepping, StartPastTheEndOfAShortenedListStartsAtTheTop)
{
    const LineList lines = linesWithTexts({u"hit", u"x", u"x"});
    // Row 5 does not exist in a list of three, as after lines were deleted between two searches.
    SearchStepping search{u"hit"_qs, 5, 0};
    EXPECT_EQ(search.doSearchSubtitle(u"hit"_qs, lines), 0);
}

TEST(SearchStepping, FirstSendingOnlyStoresTheText)
{
    SearchStepping search;
    // A start other than 0 shows that storing the text leaves the position alone.
    search.searchIg = 2;
    EXPECT_FALSE(search.doSearchSubtitle(u""_qs, linesWithTexts({u"", u"", u""})).has_value());
    ASSERT_TRUE(search.cunchu.has_value());
    EXPECT_EQ(*search.cunchu, u""_qs);
    EXPECT_EQ(search.searchIg, 2);
}

struct MatchCase
{
    const char16_t *text;
    const char16_t *pattern;
    bool found;
    friend std::ostream &operator<<(std::ostream &out, const MatchCase &c)
    {
        // Converted to UTF-8 because a char16_t pointer cannot be streamed as text.
        return out << QString::fromUtf16(c.text).toStdString() << " / "
                   << QString::fromUtf16(c.pattern).toStdString();
    }
};

class CanonicalMatch : public testing::TestWithParam<MatchCase>
{
};

TEST_P(CanonicalMatch, FindsCanonicallyEqualRuns)
{
    EXPECT_EQ(containsCanonically(QString::fromUtf16(GetParam().text),
                                  QString::fromUtf16(GetParam().pattern)),
              GetParam().found);
}

// In the Hangul case the three jamo are the decomposed form of U+D55C, the first of the two
// syllables, so they match. "cafe" must not match the precomposed word: it would stop between the
// e and its accent and split a character.
INSTANTIATE_TEST_SUITE_P(Cases, CanonicalMatch,
                         testing::Values(MatchCase{u"caf\u00e9", u"cafe\u0301", true},
                                         MatchCase{u"cafe\u0301", u"caf\u00e9", true},
                                         MatchCase{u"\ud55c\uad6d", u"\u1112\u1161\u11ab", true},
                                         MatchCase{u"caf\u00e9", u"cafe", false},
                                         MatchCase{u"ABC", u"abc", false},
                                         MatchCase{u"中文字幕", u"文字", true},
                                         MatchCase{u"abc", u"", false},
                                         MatchCase{u"", u"a", false}));

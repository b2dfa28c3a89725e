/*
 * Checks the search for the next line containing a text, and the comparison beneath it that treats
 * canonically equal Unicode spellings as the same. A search starts behind the current row, goes
 * round past the end and tries the current row last. The result tells the row and whether the
 * search had to wrap. The comparison is also tested alone, with composed and decomposed accents
 * and Hangul.
 */
#include "rules/linesearch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

// All lines get the style "Default", which lets a case search for that word and prove that the
// style is left out.
LineList linesWithTexts(std::initializer_list<const char16_t *> texts)
{
    LineList lines;
    for (const char16_t *text : texts) {
        SubtitleModel line;
        line.setFromTime(u"00:00:00,000"_qs);
        line.setToTime(u"00:00:05,000"_qs);
        line.setSubtitleString(QString::fromUtf16(text));
        line.setStyleName(u"Default"_qs);
        line.setCurrentScroll(u""_qs);
        lines.append(line);
    }
    return lines;
}

// Stands for no current row, so the search begins at row 0 and does not count as wrapped.
constexpr int none = -1;

} // namespace

// One search from a current row, and the match it gives.
struct FindCase
{
    const char *name;
    LineList lines;
    const char16_t *text;
    int currentRow;
    std::optional<LineMatch> expected;
    friend std::ostream &operator<<(std::ostream &out, const FindCase &c) { return out << c.name; }
};

class FindNextLine : public testing::TestWithParam<FindCase>
{
};

TEST_P(FindNextLine, GivesTheNextMatchAfterTheCurrentRow)
{
    const FindCase &c = GetParam();
    const std::optional<LineMatch> found =
        findNextLine(c.lines, QString::fromUtf16(c.text), c.currentRow);
    // Has to stop the test on a mismatch: the block below reads both optionals after testing just
    // one of them.
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
        EXPECT_EQ(found->row, c.expected->row);
        EXPECT_EQ(found->wrapped, c.expected->wrapped);
    }
}

// Matches are in rows 1 and 4, with other rows before, between and after them, so starting,
// stepping on and wrapping give different results.
const LineList twoHits = linesWithTexts({u"x", u"hit", u"x", u"x", u"hit", u"x"});

// From row 4 the search passes row 5, wraps and finds row 1. If the current row holds the sole
// match, it is returned as wrapped. A row number past the end, like 40, is treated as no current
// row, so its result is not wrapped. The searched text is the stored one: "}one\r\nt" matches
// across the end of an override block and a row break.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindNextLine,
    testing::Values(
        FindCase{"NoCurrentRowStartsAtTheTop", twoHits, u"hit", none, LineMatch{1, false}},
        FindCase{"AfterTheCurrentRow", twoHits, u"hit", 1, LineMatch{4, false}},
        FindCase{"CurrentRowItselfComesLast", twoHits, u"hit", 4, LineMatch{1, true}},
        FindCase{"OnlyMatchIsTheCurrentRow", linesWithTexts({u"x", u"hit"}), u"hit", 1,
                 LineMatch{1, true}},
        FindCase{"CurrentRowPastTheEndStartsAtTheTop", twoHits, u"hit", 40, LineMatch{1, false}},
        FindCase{"OnlyTheTextIsSearchedNotTheStyle", twoHits, u"Default", none, std::nullopt},
        FindCase{"CaseSensitive", linesWithTexts({u"ABC", u"xabcx"}), u"abc", none,
                 LineMatch{1, false}},
        FindCase{"EmptyTextMatchesNothing", twoHits, u"", none, std::nullopt},
        FindCase{"EmptyList", LineList(), u"a", none, std::nullopt},
        FindCase{"OverrideBlocksAndBreaksAreSearchedAsStored",
                 linesWithTexts({u"{\\i1}one\r\ntwo"}), u"}one\r\nt", none, LineMatch{0, false}},
        FindCase{"DecomposedTextFindsPrecomposedLine", linesWithTexts({u"x", u"caf\u00e9"}),
                 u"cafe\u0301", none, LineMatch{1, false}}),
    [](const testing::TestParamInfo<FindCase> &info) { return info.param.name; });

struct MatchCase
{
    const char16_t *text;
    const char16_t *pattern;
    bool found;
    friend std::ostream &operator<<(std::ostream &out, const MatchCase &c)
    {
        // Prints both strings as UTF-8, as these cases have no name to tell them apart in a
        // failure.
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

// The letter é may be one code point or e with a combining accent, and each spelling finds the
// other. Plain "cafe" does not match "café", because the accent belongs to the last letter. A
// Hangul syllable likewise matches its separate jamo. Case still counts, and an empty pattern
// matches nothing.
INSTANTIATE_TEST_SUITE_P(Cases, CanonicalMatch,
                         testing::Values(MatchCase{u"caf\u00e9", u"cafe\u0301", true},
                                         MatchCase{u"cafe\u0301", u"caf\u00e9", true},
                                         MatchCase{u"\ud55c\uad6d", u"\u1112\u1161\u11ab", true},
                                         MatchCase{u"caf\u00e9", u"cafe", false},
                                         MatchCase{u"ABC", u"abc", false},
                                         MatchCase{u"中文字幕", u"文字", true},
                                         MatchCase{u"abc", u"", false},
                                         MatchCase{u"", u"a", false}));

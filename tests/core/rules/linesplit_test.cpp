/*
 * Checks cutting a line in two at a text position. The position is first moved out of override
 * blocks and surrogate pairs, then the time is divided by the share of visible characters on each
 * side, unless a playhead inside the line gives the time. Further tests cover whether a cut leaves
 * text on both sides, which position is proposed as the middle, and how visible characters are
 * counted. These share one idea of visible: override blocks and white space do not count.
 */
#include "rules/linesplit.h"

#include "support/timedlines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct SplitCase
{
    const char *name;
    TimedLine line;
    // Offset in UTF-16 units, counting override blocks and breaks, so it can fall inside a block
    // or a surrogate pair.
    qsizetype position;
    // Playhead time in milliseconds, used only if it lies within the line.
    std::optional<qint64> at;
    TimedLine first;
    TimedLine second;
    friend std::ostream &operator<<(std::ostream &out, const SplitCase &c) { return out << c.name; }
};

class SplitLine : public testing::TestWithParam<SplitCase>
{
};

// An empty optional, which makes the split work out the time from the characters.
constexpr std::optional<qint64> noPlayhead;

} // namespace

TEST_P(SplitLine, CutsTextAndTime)
{
    const SplitCase &c = GetParam();
    // The first half's end and the second half's start are compared separately below, so a gap or
    // overlap at the cut would show.
    const LineSplit::Halves halves = LineSplit::split(timedLine(c.line), c.position, c.at);
    EXPECT_EQ(halves.first.SubtitleString(), QString::fromUtf16(c.first.text));
    EXPECT_EQ(halves.first.FromTime(), QString::fromUtf16(c.first.from));
    EXPECT_EQ(halves.first.ToTime(), QString::fromUtf16(c.first.to));
    EXPECT_EQ(halves.second.SubtitleString(), QString::fromUtf16(c.second.text));
    EXPECT_EQ(halves.second.FromTime(), QString::fromUtf16(c.second.from));
    EXPECT_EQ(halves.second.ToTime(), QString::fromUtf16(c.second.to));
}

// The share is rounded down: "first row" has 8 of 14 visible characters, and 4000 * 8 / 14 gives
// 2285 ms. A cut inside a later block moves before it, but inside the opening block it moves after
// it, and the second half gets a copy of that block to keep its look. A playhead exactly at the
// end, 14000, counts as outside. With an end before the start both halves meet at the start, so
// the length never enters as a negative number. An emoji is one character of two units: position 2
// moves back to 1, giving 2000 / 3 = 666 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLine,
    testing::Values(
        // Three characters of four on the left: three quarters of four seconds.
        SplitCase{"TimeInProportionToTheCharacters",
                  {u"00:00:10,000", u"00:00:14,000", u"一二三四"},
                  3,
                  noPlayhead,
                  {u"00:00:10,000", u"00:00:13,000", u"一二三"},
                  {u"00:00:13,000", u"00:00:14,000", u"四"}},
        SplitCase{"PastADay",
                  {u"25:00:00,000", u"25:00:04,000", u"一二三四"},
                  3,
                  noPlayhead,
                  {u"25:00:00,000", u"25:00:03,000", u"一二三"},
                  {u"25:00:03,000", u"25:00:04,000", u"四"}},
        SplitCase{"RoundsTheTimeDown",
                  {u"00:00:00,000", u"00:00:01,000", u"abc"},
                  1,
                  noPlayhead,
                  {u"00:00:00,000", u"00:00:00,333", u"a"},
                  {u"00:00:00,333", u"00:00:01,000", u"bc"}},
        SplitCase{"RowBreakAndSpacesAtTheCutGo",
                  {u"00:00:00,000", u"00:00:04,000", u"first row \r\n second"},
                  9,
                  noPlayhead,
                  {u"00:00:00,000", u"00:00:02,285", u"first row"},
                  {u"00:00:02,285", u"00:00:04,000", u"second"}},
        SplitCase{"OverrideBlocksDoNotCountAsCharacters",
                  {u"00:00:00,000", u"00:00:02,000", u"ab{\\i1}cd"},
                  2,
                  noPlayhead,
                  {u"00:00:00,000", u"00:00:01,000", u"ab"},
                  {u"00:00:01,000", u"00:00:02,000", u"{\\i1}cd"}},
        SplitCase{"ACutInsideABlockMovesBeforeIt",
                  {u"00:00:00,000", u"00:00:02,000", u"ab{\\i1}cd"},
                  4,
                  noPlayhead,
                  {u"00:00:00,000", u"00:00:01,000", u"ab"},
                  {u"00:00:01,000", u"00:00:02,000", u"{\\i1}cd"}},
        SplitCase{"ACutInsideTheOpeningBlockMovesAfterIt",
                  {u"00:00:00,000", u"00:00:02,000", u"{\\an8}abcd"},
                  3,
                  noPlayhead,
                  {u"00:00:00,000", u"00:00:00,000", u"{\\an8}"},
                  {u"00:00:00,000", u"00:00:02,000", u"{\\an8}abcd"}},
        SplitCase{"TheSecondHalfKeepsTheOpeningBlock",
                  {u"00:00:00,000", u"00:00:02,000", u"{\\an8\\fs20}ab cd"},
                  13,
                  noPlayhead,
                  {u"00:00:00,000", u"00:00:01,000", u"{\\an8\\fs20}ab"},
                  {u"00:00:01,000", u"00:00:02,000", u"{\\an8\\fs20}cd"}},
        SplitCase{"APlayheadInsideTheLineGivesTheTime",
                  {u"00:00:10,000", u"00:00:14,000", u"一二三四"},
                  1,
                  10500,
                  {u"00:00:10,000", u"00:00:10,500", u"一"},
                  {u"00:00:10,500", u"00:00:14,000", u"二三四"}},
        SplitCase{"APlayheadOutsideTheLineIsIgnored",
                  {u"00:00:10,000", u"00:00:14,000", u"一二三四"},
                  2,
                  14000,
                  {u"00:00:10,000", u"00:00:12,000", u"一二"},
                  {u"00:00:12,000", u"00:00:14,000", u"三四"}},
        SplitCase{"NoVisibleTextSplitsTheTimeInTheMiddle",
                  {u"00:00:10,000", u"00:00:11,000", u""},
                  0,
                  noPlayhead,
                  {u"00:00:10,000", u"00:00:10,500", u""},
                  {u"00:00:10,500", u"00:00:11,000", u""}},
        SplitCase{"AnEndBeforeTheStartSplitsAtTheStart",
                  {u"00:00:10,000", u"00:00:09,000", u"ab"},
                  1,
                  noPlayhead,
                  {u"00:00:10,000", u"00:00:10,000", u"a"},
                  {u"00:00:10,000", u"00:00:09,000", u"b"}},
        SplitCase{"NeverBetweenASurrogatePair",
                  {u"00:00:00,000", u"00:00:02,000", u"a\U0001F600b"},
                  2,
                  noPlayhead,
                  {u"00:00:00,000", u"00:00:00,666", u"a"},
                  {u"00:00:00,666", u"00:00:02,000", u"\U0001F600b"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct BothSidesCase
{
    const char *name;
    const char16_t *text;
    qsizetype position;
    // True only if at least one visible character remains on either side once the position has
    // been adjusted.
    bool leavesText;
};

TEST(SplitLine, LeavesTextOnBothSidesOnlyWithVisibleCharactersEachSide)
{
    // The block {\an8} is 6 units long, so position 7 lies behind the one character and leaves
    // nothing to the right. Position 3 is inside the block and moves to 6, which leaves nothing
    // visible to the left.
    const BothSidesCase cases[] = {
        {"two characters in the middle", u"一二", 1, true},
        {"one character", u"一", 1, false},
        {"one character after an opening block", u"{\\an8}一", 7, false},
        {"a cut inside the opening block", u"{\\an8}一二", 3, false},
        {"before all the text", u"一二", 0, false},
        {"only spaces after the cut", u"一 ", 1, false},
        {"no visible text", u"", 0, false},
    };
    for (const BothSidesCase &c : cases) {
        // Names the case in a failure message, as the loop runs them all within one test.
        SCOPED_TRACE(c.name);
        const SubtitleModel line = timedLine({u"00:00:01,000", u"00:00:02,000", c.text});
        EXPECT_EQ(LineSplit::leavesTextOnBothSides(line, c.position), c.leavesText);
    }
}

TEST(SplitLine, KeepsTheOtherValuesOnBothHalves)
{
    // Uses values other than the usual ones, so a half built from scratch instead of copied from
    // the line would be noticed.
    SubtitleModel line = timedLine({u"00:00:00,000", u"00:00:02,000", u"ab"});
    line.setStyleName(u"Sign"_qs);
    line.setActor(u"甲"_qs);
    line.setCurrentScroll(u"Banner;5"_qs);
    line.setLayer(2);
    const LineSplit::Halves halves = LineSplit::split(line, 1);
    for (const SubtitleModel &half : {halves.first, halves.second}) {
        EXPECT_EQ(half.StyleName(), u"Sign");
        EXPECT_EQ(half.actor(), u"甲");
        EXPECT_EQ(half.CurrentScroll(), u"Banner;5");
        EXPECT_EQ(half.layer(), 2);
    }
}

struct MiddleCase
{
    const char *name;
    const char16_t *text;
    // Offset in UTF-16 units, like the position given to a split, so blocks before the cut are
    // included.
    qsizetype expected;
    friend std::ostream &operator<<(std::ostream &out, const MiddleCase &c)
    {
        return out << c.name;
    }
};

class MiddlePosition : public testing::TestWithParam<MiddleCase>
{
};

TEST_P(MiddlePosition, FindsTheCut)
{
    EXPECT_EQ(LineSplit::middlePosition(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

// Row breaks come first, even far from the middle, then spaces and punctuation, then the middle
// character. Nearness is measured in visible characters: in "ab\r\ncd\r\nefgh\r\nij" the breaks
// have 2, 4 and 8 of 10 on their left, so the second one wins, at offset 6. The cut goes before a
// break or space but after punctuation. An odd count rounds up, so five characters are cut after
// the third. A leading space is passed over, as it would leave the first half empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MiddlePosition,
    testing::Values(MiddleCase{"TheRowBreakWins", u"a b c d e f\r\ng", 11},
                    MiddleCase{"TheRowBreakNearestTheMiddle", u"ab\r\ncd\r\nefgh\r\nij", 6},
                    MiddleCase{"TheSpaceNearestTheMiddle", u"one two three four", 7},
                    MiddleCase{"AfterPunctuation", u"你好，世界再见", 3},
                    MiddleCase{"TheMiddleCharacterWithoutEither", u"一二三四五", 3},
                    MiddleCase{"BlocksDoNotCount", u"{\\an8\\fs20}一二三四", 13},
                    MiddleCase{"ASpaceAtTheEdgeIsNoCandidate", u" 一二三四", 3},
                    MiddleCase{"Empty", u"", 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VisibleLength, SkipsBlocksAndWhiteSpace)
{
    // The closed block, the space and the break are skipped. That leaves a, b, the emoji as one
    // character and the nine characters of "{unclosed", which is plain text without its closing
    // brace: 2 + 1 + 9 = 12.
    EXPECT_EQ(LineSplit::visibleLength(u"{\\i1}a b\r\n\U0001F600{unclosed"_qs), 12);
}

/*
 * Checks the handling of subtitles that carry two languages, either stacked in one event or spread
 * over two events with equal times. A parameterized test splits a text into a main and a second
 * track, checks the verdict and joins the tracks again to compare them with the original. The
 * later tests build small line lists and check the row numbers, pairs and single-track texts
 * derived from them. Throughout, the main track is the Chinese one, and the second is known by its
 * script or its style name.
 */
#include "chinese/bilingualtext.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using BilingualText::Verdict;

struct SplitCase
{
    const char *name;
    QString text;
    // Unless this is Split, main holds the whole text unchanged, and second and secondStyle are
    // empty.
    Verdict verdict;
    QString main;
    QString second;
    // The style named by an \r reset at the start of the second part, without the tag; empty where
    // there is none.
    QString secondStyle;
    friend std::ostream &operator<<(std::ostream &out, const SplitCase &c) { return out << c.name; }
};

class BilingualSplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P(BilingualSplit, TakesApartAndPutsBackByteForByte)
{
    const SplitCase &c = GetParam();
    const BilingualText::Split split = BilingualText::split(c.text);
    EXPECT_EQ(split.verdict, c.verdict);
    EXPECT_EQ(split.tracks.main, c.main);
    EXPECT_EQ(split.tracks.second, c.second);
    EXPECT_EQ(split.tracks.secondStyle, c.secondStyle);
    // joined() is given nothing but the tracks, so they must also remember which row break stood
    // between them, CRLF, LF or \N, and how a style reset was written. The other verdicts have no
    // two parts to join.
    if (split.verdict == Verdict::Split)
        EXPECT_EQ(BilingualText::joined(split.tracks), c.text);
}

// The split falls where the script changes, not after the first row: two rows of each language
// stay together. Kana mark a row as Japanese although it shares characters with Chinese, and a
// Latin word inside a Chinese row does not make that row foreign. A \N within braces belongs to
// the override block and is no row break.
INSTANTIATE_TEST_SUITE_P(Stacked, BilingualSplit,
                         testing::Values(SplitCase{"srt_rows",
                                                   u"你好，世界\r\nHello, world."_qs,
                                                   Verdict::Split,
                                                   u"你好，世界"_qs,
                                                   u"Hello, world."_qs,
                                                   {}},
                                         SplitCase{"ass_rows",
                                                   u"{\\an8}你好\\N{\\fs14}Hello"_qs,
                                                   Verdict::Split,
                                                   u"{\\an8}你好"_qs,
                                                   u"{\\fs14}Hello"_qs,
                                                   {}},
                                         SplitCase{"two_rows_each",
                                                   u"第一行\\N第二行\\NFirst row\\NSecond row"_qs,
                                                   Verdict::Split,
                                                   u"第一行\\N第二行"_qs,
                                                   u"First row\\NSecond row"_qs,
                                                   {}},
                                         SplitCase{"japanese_with_kanji",
                                                   u"我不知道\n私は知らない"_qs,
                                                   Verdict::Split,
                                                   u"我不知道"_qs,
                                                   u"私は知らない"_qs,
                                                   {}},
                                         SplitCase{"chinese_with_latin_word",
                                                   u"我爱NBA\nI love the NBA"_qs,
                                                   Verdict::Split,
                                                   u"我爱NBA"_qs,
                                                   u"I love the NBA"_qs,
                                                   {}},
                                         SplitCase{"break_inside_a_block_is_no_row",
                                                   u"你好{\\N}\\NHi"_qs,
                                                   Verdict::Split,
                                                   u"你好{\\N}"_qs,
                                                   u"Hi"_qs,
                                                   {}}));

// The reset leaves the second text and only its style name is kept, while other tags stay:
// {\rEN\fs14}Hello gives EN and {\fs14}Hello. Tags in the same block and tags in a block of their
// own look alike after the split, yet each has to be joined back in its own form.
INSTANTIATE_TEST_SUITE_P(
    StyleReset, BilingualSplit,
    testing::Values(SplitCase{"reset_block", u"你好\\N{\\r英文}Hello"_qs, Verdict::Split,
                              u"你好"_qs, u"Hello"_qs, u"英文"_qs},
                    SplitCase{"reset_after_a_line_end", u"你好\r\n{\\r英文}Hello"_qs,
                              Verdict::Split, u"你好"_qs, u"Hello"_qs, u"英文"_qs},
                    SplitCase{"reset_with_more_tags", u"你好\\N{\\rEN\\fs14}Hello"_qs,
                              Verdict::Split, u"你好"_qs, u"{\\fs14}Hello"_qs, u"EN"_qs},
                    SplitCase{"reset_then_own_block", u"你好\\N{\\r英文}{\\i1}Hello"_qs,
                              Verdict::Split, u"你好"_qs, u"{\\i1}Hello"_qs, u"英文"_qs}));

// Text in one script is told apart from text that mixes scripts without a clear order: English
// above Chinese, languages taking turns, or a row between them that has no letters, such as dots.
// In each of these the text is returned whole.
INSTANTIATE_TEST_SUITE_P(
    NeverGuessed, BilingualSplit,
    testing::Values(
        SplitCase{"chinese_only", u"你好\\N世界"_qs, Verdict::OneScript, u"你好\\N世界"_qs, {}, {}},
        SplitCase{
            "english_only", u"Hello\r\nworld"_qs, Verdict::OneScript, u"Hello\r\nworld"_qs, {}, {}},
        SplitCase{
            "english_above", u"Hello\\N你好"_qs, Verdict::Unclear, u"Hello\\N你好"_qs, {}, {}},
        SplitCase{"taking_turns",
                  u"你好\\NHello\\N再见"_qs,
                  Verdict::Unclear,
                  u"你好\\NHello\\N再见"_qs,
                  {},
                  {}},
        SplitCase{"row_without_letters",
                  u"你好\\N……\\NHello"_qs,
                  Verdict::Unclear,
                  u"你好\\N……\\NHello"_qs,
                  {},
                  {}}));

TEST(BilingualTextTest, EventPairsHaveEqualTimesAndTheSecondStyle)
{
    const auto line = [](const char *from, const char *to, const char *style) {
        SubtitleModel l;
        l.setFromTime(QString::fromLatin1(from));
        l.setToTime(QString::fromLatin1(to));
        l.setStyleName(QString::fromUtf8(style));
        return l;
    };
    // Rows 0 to 7, two to a line, each couple breaking or bending one condition of a pair.
    LineList lines{line("1", "2", "中文"), line("1", "2", "英文"),  // a pair
                   line("3", "4", "英文"), line("3", "4", "中文"),  // second above
                   line("5", "6", "中文"), line("5", "7", "英文"),  // other end
                   line("8", "9", "中文"), line("8", "9", "中文")}; // one style
    // A pair names the main row first, so rows 2 and 3, where the second language comes first,
    // give {3, 2}. The extra parentheses keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(BilingualText::eventPairs(lines, u"英文"_qs),
              (std::vector<BilingualText::EventPair>{{0, 1}, {3, 2}}));
    // Turning one half into a comment dissolves the pair {0, 1}, although times and styles still
    // match.
    lines[1].setComment(true);
    EXPECT_EQ(BilingualText::eventPairs(lines, u"英文"_qs),
              (std::vector<BilingualText::EventPair>{{3, 2}}));
}

} // namespace

namespace {

TEST(BilingualTextTest, PlanSortsLinesByWhatCanBeDone)
{
    LineList lines;
    for (const QString &text : {u"你好\\NHello"_qs, u"你好"_qs, u"Hello\\N你好"_qs,
                                u"注释\\NNote"_qs, u"再见\\N{\\r英文}Bye"_qs}) {
        SubtitleModel line;
        line.setSubtitleString(text);
        lines.append(line);
    }
    lines[3].setComment(true);
    // An empty list of rows stands for all lines.
    const BilingualText::SplitPlan plan = BilingualText::planSplit(lines, {});
    // Row 3 could be split by its text, but it is a comment and so appears in none of the lists.
    EXPECT_EQ(plan.splitRows, (std::vector<int>{0, 4}));
    // An assertion and not an expectation, since the next line reads index 1.
    ASSERT_EQ(plan.tracks.size(), 2u);
    // The tracks run parallel to splitRows: index 1 belongs to row 4, not to row 1.
    EXPECT_EQ(plan.tracks[1].second, u"Bye");
    EXPECT_EQ(plan.oneScriptRows, std::vector<int>{1});
    EXPECT_EQ(plan.unclearRows, std::vector<int>{2});
    // With rows given, only those are looked at: row 2 is unclear and row 4 was not asked for, so
    // row 0 remains.
    EXPECT_EQ(BilingualText::planSplit(lines, {2, 0}).splitRows, std::vector<int>{0});
}

} // namespace

namespace {

TEST(BilingualTextTest, UnclearLinesMayBeSplitAtTheirFirstRowBreak)
{
    // split() would not divide this text, as English stands above Chinese. Here the position alone
    // decides: the first \N outside braces is the cut, and later breaks stay in the second part.
    const std::optional<BilingualText::Tracks> tracks =
        BilingualText::splitAtFirstRowBreak(u"Hello{\\N}\\N你好\\N再见"_qs);
    ASSERT_TRUE(tracks);
    EXPECT_EQ(tracks->main, u"Hello{\\N}");
    EXPECT_EQ(tracks->second, u"你好\\N再见");
    EXPECT_EQ(BilingualText::joined(*tracks), u"Hello{\\N}\\N你好\\N再见");
    // Without a row break there is nowhere to cut, so no value is returned and the caller must
    // test for it.
    EXPECT_FALSE(BilingualText::splitAtFirstRowBreak(u"你好"_qs));
}

} // namespace

namespace {

TEST(BilingualTextTest, OneTrackKeepsOneLanguage)
{
    LineList lines;
    const auto add = [&](const QString &text, const QString &style) {
        SubtitleModel line;
        line.setSubtitleString(text);
        line.setStyleName(style);
        lines.append(line);
    };
    add(u"你好\r\nHello"_qs, u"Default"_qs); // stacked
    add(u"再见"_qs, u"中文"_qs);             // a pair of events
    add(u"Bye"_qs, u"英文"_qs);
    add(u"只有中文"_qs, u"Default"_qs); // one script
    add(u"谢谢\r\n{\\r英文}Thanks"_qs, u"Default"_qs);
    QStringList main, second;
    for (const SubtitleModel &line :
         BilingualText::oneTrack(lines, u"英文"_qs, BilingualText::Track::Main))
        main.append(line.SubtitleString());
    for (const SubtitleModel &line :
         BilingualText::oneTrack(lines, u"英文"_qs, BilingualText::Track::Second))
        second.append(line.SubtitleString());
    // A stacked line is reduced to its main part, a line in the second style is left out, and a
    // line in one script stays whole.
    EXPECT_EQ(main, (QStringList{u"你好"_qs, u"再见"_qs, u"只有中文"_qs, u"谢谢"_qs}));
    // Row 3 has no second language and adds nothing here, not even an empty line. The reset tag in
    // front of Thanks is gone.
    EXPECT_EQ(second, (QStringList{u"Hello"_qs, u"Bye"_qs, u"Thanks"_qs}));
    // Rows are whole events, so a stacked line counts as main even though it contains second text.
    // Each of the five rows therefore falls into exactly one of the two lists.
    EXPECT_EQ(BilingualText::rowsOfTrack(lines, u"英文"_qs, BilingualText::Track::Second),
              std::vector<int>{2});
    EXPECT_EQ(BilingualText::rowsOfTrack(lines, u"英文"_qs, BilingualText::Track::Main),
              (std::vector<int>{0, 1, 3, 4}));
}

} // namespace

/*
 * Checks what ChinesePunctuation::corrected makes of subtitle text, one rule at a time and then
 * with the rules combined. Each table row goes through expectRule, which compares the result and
 * then corrects that result again. The settings for a table come from only(), which switches the
 * default rules off and lets the table turn its own one on. The plain tests at the end start from
 * the default settings instead, and check that tags and drawings stay as they are and that
 * unchanged text keeps its own buffer.
 */
#include "chinese/chinesepunctuation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using Settings = PunctuationSettings;

// Only the named rule on, so that each row of a table shows that rule alone.
Settings only(const std::function<void(Settings &)> &switchOn)
{
    // A fresh Settings has rules switched on, so they must be cleared before switchOn runs. A new
    // switch that is on by default has to be added here too, or it will leak into every table.
    // latinSpacing and quoteStyle are not reset: the tables count on their defaults leaving the
    // text alone.
    Settings s;
    s.dropRowFinal = s.fullWidthBesideHan = s.ellipsis = s.markRuns = false;
    s.noBlankBesideFullWidth = false;
    switchOn(s);
    return s;
}

struct RuleCase
{
    // The tables pass no name generator, so gtest numbers the tests. This name, printed through
    // operator<<, is what tells which row failed.
    const char *name;
    QString input;
    QString output; // the input itself when the rule must leave it
    friend std::ostream &operator<<(std::ostream &out, const RuleCase &c) { return out << c.name; }
};

void expectRule(const Settings &settings, const RuleCase &c)
{
    const QString result = ChinesePunctuation::corrected(c.input, settings);
    EXPECT_EQ(result, c.output) << c.name;
    // A rule must accept its own output. Doubling a dash, for example, turns 我—我 into 我——我, and a
    // second pass must not make four dashes of it.
    EXPECT_EQ(ChinesePunctuation::corrected(result, settings), result)
        << "a second pass changes nothing";
}

class RowFinal : public testing::TestWithParam<RuleCase>
{
};
TEST_P(RowFinal, DropsCommaAndStopKeepsQuestionAndExclamation)
{
    expectRule(only([](Settings &s) { s.dropRowFinal = true; }), GetParam());
}
// A row ends at \N, at a line break or at the end of the text, and a block, tag or blank after the
// mark does not hide that end. So 你好。{\i0} loses its stop and keeps the block, and the blank in
// "你好。 " stays although the stop before it goes. Three stops in a row count as an ellipsis:
// dropping just the last would leave two, and the second pass would eat further into them.
INSTANTIATE_TEST_SUITE_P(
    Rules, RowFinal,
    testing::Values(RuleCase{"stop", u"你好。"_qs, u"你好"_qs},
                    RuleCase{"comma_enumeration_semicolon_colon", u"甲，\\N乙、\\N丙；\\N丁："_qs,
                             u"甲\\N乙\\N丙\\N丁"_qs},
                    RuleCase{"each_row_end", u"第一行，\\N第二行。"_qs, u"第一行\\N第二行"_qs},
                    RuleCase{"before_a_closing_block", u"你好。{\\i0}"_qs, u"你好{\\i0}"_qs},
                    RuleCase{"blank_after_it_kept", u"你好。 "_qs, u"你好 "_qs},
                    RuleCase{"question_kept", u"你好吗？"_qs, u"你好吗？"_qs},
                    RuleCase{"exclamation_ellipsis_brackets_kept",
                             u"好！\\N等等……\\N（笑）\\N「是」\\N《书》\\N“对”"_qs,
                             u"好！\\N等等……\\N（笑）\\N「是」\\N《书》\\N“对”"_qs},
                    RuleCase{"mid_row_kept", u"你好，世界"_qs, u"你好，世界"_qs},
                    RuleCase{"english_stop_kept", u"你好\\NHello."_qs, u"你好\\NHello."_qs},
                    RuleCase{"three_stops_are_an_ellipsis", u"嗯。。。"_qs, u"嗯。。。"_qs},
                    RuleCase{"srt_line_end", u"<i>你好，</i>\n再见。"_qs,
                             u"<i>你好</i>\n再见"_qs}));

class FullWidth : public testing::TestWithParam<RuleCase>
{
};
TEST_P(FullWidth, MarksTouchingHanOnly)
{
    expectRule(only([](Settings &s) { s.fullWidthBesideHan = true; }), GetParam());
}
// What a mark touches decides. In 价格3.5元,共1,000个 the first comma stands beside Han and widens,
// while the point in 3.5 and the comma in 1,000 have digits on both sides and stay. A mark can
// also follow its neighbour: the ! in 什么?! widens with the ? before it, and the closing bracket of
// (Remix) with its opening one. A block in between does not part a mark from its Han character,
// but a row break does.
INSTANTIATE_TEST_SUITE_P(
    Rules, FullWidth,
    testing::Values(RuleCase{"comma_and_stop", u"你好,世界."_qs, u"你好，世界。"_qs},
                    RuleCase{"question_exclamation_run", u"什么?!"_qs, u"什么？！"_qs},
                    RuleCase{"colon_semicolon", u"注意:这里;那里"_qs, u"注意：这里；那里"_qs},
                    RuleCase{"parentheses_pair", u"他(笑)"_qs, u"他（笑）"_qs},
                    RuleCase{"pair_with_latin_inside", u"歌曲(Remix)"_qs, u"歌曲（Remix）"_qs},
                    RuleCase{"numbers_stay", u"价格3.5元,共1,000个"_qs, u"价格3.5元，共1,000个"_qs},
                    RuleCase{"time_stays", u"时间:10:30"_qs, u"时间：10:30"_qs},
                    RuleCase{"latin_text_stays", u"你好\\NHello, world (again)."_qs,
                             u"你好\\NHello, world (again)."_qs},
                    RuleCase{"ellipsis_left_to_its_rule", u"等等..."_qs, u"等等..."_qs},
                    RuleCase{"tag_between_is_kept", u"你好{\\i1},世界"_qs, u"你好{\\i1}，世界"_qs},
                    RuleCase{"inside_a_block_untouched", u"{\\pos(1,2)}好"_qs,
                             u"{\\pos(1,2)}好"_qs}));

class Ellipsis : public testing::TestWithParam<RuleCase>
{
};
TEST_P(Ellipsis, SixDotsInChinese)
{
    expectRule(only([](Settings &s) { s.ellipsis = true; }), GetParam());
}
// The goal is two … signs, six dots in all, whether the input has one sign, three dots, three
// stops or more. Han anywhere in the same row is enough, so the leading dots of ...我来了 count as
// Chinese, while Wait... in a row of its own does not. Two dots are too few to be an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Rules, Ellipsis,
    testing::Values(RuleCase{"three_dots", u"等等..."_qs, u"等等……"_qs},
                    RuleCase{"three_stops", u"嗯。。。好"_qs, u"嗯……好"_qs},
                    RuleCase{"one_ellipsis_sign", u"我…不知道"_qs, u"我……不知道"_qs},
                    RuleCase{"many_dots", u"嗯......"_qs, u"嗯……"_qs},
                    RuleCase{"row_of_dots_in_chinese_row", u"...我来了"_qs, u"……我来了"_qs},
                    RuleCase{"right_already", u"嗯……"_qs, u"嗯……"_qs},
                    RuleCase{"english_kept", u"你好\\NWait... what"_qs, u"你好\\NWait... what"_qs},
                    RuleCase{"two_dots_kept", u"嗯.."_qs, u"嗯.."_qs}));

class MarkRuns : public testing::TestWithParam<RuleCase>
{
};
TEST_P(MarkRuns, DashesDotsAndSwungDashes)
{
    expectRule(only([](Settings &s) { s.markRuns = true; }), GetParam());
}
// Each kind of run has its own length: dashes settle at two, so one grows and three shrink, while
// name dots and swung dashes settle at one. The katakana dot becomes the Chinese one between Han
// characters but stays between kana, where it is correct.
INSTANTIATE_TEST_SUITE_P(
    Rules, MarkRuns,
    testing::Values(RuleCase{"one_dash_doubled", u"我—我不是"_qs, u"我——我不是"_qs},
                    RuleCase{"three_dashes_two", u"等———"_qs, u"等——"_qs},
                    RuleCase{"horizontal_bars", u"好――的"_qs, u"好——的"_qs},
                    RuleCase{"name_dots", u"约翰··史密斯"_qs, u"约翰·史密斯"_qs},
                    RuleCase{"katakana_dot_between_han", u"约翰・史密斯"_qs, u"约翰·史密斯"_qs},
                    RuleCase{"kana_dot_kept", u"ジョン・スミス"_qs, u"ジョン・スミス"_qs},
                    RuleCase{"swung_dash_run", u"好啊～～～"_qs, u"好啊～"_qs},
                    RuleCase{"ascii_tilde_in_chinese", u"好啊~"_qs, u"好啊～"_qs},
                    RuleCase{"english_dash_kept", u"你\\NWait — no"_qs, u"你\\NWait — no"_qs},
                    RuleCase{"right_already", u"我——我"_qs, u"我——我"_qs}));

class NoBlank : public testing::TestWithParam<RuleCase>
{
};
TEST_P(NoBlank, NoBlankBetweenHanAndFullWidthMarks)
{
    expectRule(only([](Settings &s) { s.noBlankBesideFullWidth = true; }), GetParam());
}
// A blank goes when a full-width mark is on one side and Han or another such mark on the other.
// Between two Han characters it is a pause and stays, and so does the one after OK. The \h code is
// not a blank character and is kept.
INSTANTIATE_TEST_SUITE_P(
    Rules, NoBlank,
    testing::Values(RuleCase{"before_mark", u"你好 ，世界"_qs, u"你好，世界"_qs},
                    RuleCase{"after_mark", u"你好，  世界"_qs, u"你好，世界"_qs},
                    RuleCase{"ideographic_space", u"你好　！"_qs, u"你好！"_qs},
                    RuleCase{"pause_between_han_kept", u"你好 世界"_qs, u"你好 世界"_qs},
                    RuleCase{"between_marks", u"「好」 ，对"_qs, u"「好」，对"_qs},
                    RuleCase{"hard_space_kept", u"你好\\h，"_qs, u"你好\\h，"_qs},
                    RuleCase{"latin_kept", u"OK ，好"_qs, u"OK ，好"_qs}));

struct SpacingCase
{
    const char *name;
    Settings::LatinSpacing spacing;
    QString input;
    QString output;
    friend std::ostream &operator<<(std::ostream &out, const SpacingCase &c)
    {
        return out << c.name;
    }
};
class LatinSpacing : public testing::TestWithParam<SpacingCase>
{
};
TEST_P(LatinSpacing, AddsRemovesOrLeaves)
{
    const SpacingCase &c = GetParam();
    // Wrapping the row as a RuleCase gives it the same second pass as the other tables. Capturing
    // c by reference is fine because only() calls the lambda before it returns.
    expectRule(only([&](Settings &s) { s.latinSpacing = c.spacing; }),
               RuleCase{c.name, c.input, c.output});
}
// Add puts a blank at each border between Han and Latin letters or digits: 我爱NBA和3个人 has four such
// borders and gets four blanks. An existing blank is not doubled, a full-width mark needs none,
// and at a block the blank goes in front of it. Remove takes out a whole run of blanks at such a
// border but keeps one between two Han characters.
INSTANTIATE_TEST_SUITE_P(
    Rules, LatinSpacing,
    testing::Values(
        SpacingCase{"add", Settings::LatinSpacing::Add, u"我爱NBA和3个人"_qs,
                    u"我爱 NBA 和 3 个人"_qs},
        SpacingCase{"add_keeps_one", Settings::LatinSpacing::Add, u"我爱 NBA"_qs, u"我爱 NBA"_qs},
        SpacingCase{"add_not_beside_marks", Settings::LatinSpacing::Add, u"好，OK"_qs,
                    u"好，OK"_qs},
        SpacingCase{"add_before_tag", Settings::LatinSpacing::Add, u"我{\\i1}NBA"_qs,
                    u"我 {\\i1}NBA"_qs},
        SpacingCase{"remove", Settings::LatinSpacing::Remove, u"我爱 NBA  和 3 个"_qs,
                    u"我爱NBA和3个"_qs},
        SpacingCase{"remove_keeps_han_pause", Settings::LatinSpacing::Remove, u"你好 世界"_qs,
                    u"你好 世界"_qs},
        SpacingCase{"leave", Settings::LatinSpacing::Leave, u"我爱NBA 和"_qs, u"我爱NBA 和"_qs}));

struct QuoteCase
{
    const char *name;
    Settings::QuoteStyle style;
    QString input;
    QString output;
    friend std::ostream &operator<<(std::ostream &out, const QuoteCase &c) { return out << c.name; }
};
class Quotes : public testing::TestWithParam<QuoteCase>
{
};
TEST_P(Quotes, OneStyle)
{
    const QuoteCase &c = GetParam();
    expectRule(only([&](Settings &s) { s.quoteStyle = c.style; }),
               RuleCase{c.name, c.input, c.output});
}
// The ’ in don’t is the same character as a closing single quote, so it must not be turned into 』
// although its row is Chinese. A row without Han keeps its quotes, even when the row above it is
// Chinese.
INSTANTIATE_TEST_SUITE_P(Rules, Quotes,
                         testing::Values(QuoteCase{"to_corner", Settings::QuoteStyle::Corner,
                                                   u"他说“我‘真’的”"_qs, u"他说「我『真』的」"_qs},
                                         QuoteCase{"apostrophe_kept", Settings::QuoteStyle::Corner,
                                                   u"他说“I don’t”"_qs, u"他说「I don’t」"_qs},
                                         QuoteCase{"english_row_kept", Settings::QuoteStyle::Corner,
                                                   u"好\\N“Yes”"_qs, u"好\\N“Yes”"_qs},
                                         QuoteCase{"to_curly", Settings::QuoteStyle::Curly,
                                                   u"他说「我『真』的」"_qs, u"他说“我‘真’的”"_qs},
                                         QuoteCase{"leave", Settings::QuoteStyle::Leave,
                                                   u"「好」“好”"_qs, u"「好」“好”"_qs}));

TEST(ChinesePunctuationTest, TagsAndDrawingsAreNeverTouched)
{
    Settings all;
    // Only these two need setting, since the results below already show the other rules at work by
    // default: the dots become ……, the comma widens and the final stop goes.
    all.latinSpacing = Settings::LatinSpacing::Add;
    all.quoteStyle = Settings::QuoteStyle::Corner;
    // Between {\p1} and {\p0} the text is drawing commands, so its three dots stay while the same
    // dots after {\p0} are corrected.
    const QString drawing = u"{\\p1}m 0 0 l 10 10 ...{\\p0}你好..."_qs;
    EXPECT_EQ(ChinesePunctuation::corrected(drawing, all),
              u"{\\p1}m 0 0 l 10 10 ...{\\p0}你好……"_qs);
    // The first block holds Han, a comma, quotes and a decimal point, which the rules would act on
    // in visible text.
    const QString blocks = u"{\\fn微软雅黑,“a”\\pos(3.5,4)}好,{\\k10}对。"_qs;
    EXPECT_EQ(ChinesePunctuation::corrected(blocks, all),
              u"{\\fn微软雅黑,“a”\\pos(3.5,4)}好，{\\k10}对"_qs);
    const QString srt = u"<font color=\"#ff0000\">你好,</font>"_qs;
    EXPECT_EQ(ChinesePunctuation::corrected(srt, all), u"<font color=\"#ff0000\">你好</font>"_qs);
}

TEST(ChinesePunctuationTest, AChangeReachingOverATagIsNotMade)
{
    // The dots are one ellipsis, but a block stands among them.
    const QString text = u"等等.{\\i1}.."_qs;
    // The single dot beside 等 must not be widened to a stop either, because it belongs to the run
    // that goes on after the block.
    EXPECT_EQ(ChinesePunctuation::corrected(text, Settings()), text);
}

TEST(ChinesePunctuationTest, UnchangedTextIsTheSameText)
{
    // No rule applies to these texts. They include a CRLF break, \N, \h and a null string, so a
    // pass that rebuilt the text with other breaks would show up here.
    const QString texts[] = {u"Hello, world..."_qs, u"你好，世界"_qs, u"{\\an8}你好！\r\n再见？"_qs,
                             u"a\\Nb\\hc"_qs, QString()};
    Settings all;
    all.latinSpacing = Settings::LatinSpacing::Remove;
    all.quoteStyle = Settings::QuoteStyle::Curly;
    for (const QString &text : texts) {
        const QString result = ChinesePunctuation::corrected(text, all);
        EXPECT_EQ(result, text);
        // Comparing contents would not notice a rebuilt string. constData does not detach, so
        // equal pointers prove that both strings share one buffer.
        EXPECT_EQ(result.constData(), text.constData()) << "the text itself, not a copy";
    }
}

TEST(ChinesePunctuationTest, AllRulesTogether)
{
    Settings all;
    all.latinSpacing = Settings::LatinSpacing::Add;
    all.quoteStyle = Settings::QuoteStyle::Corner;
    // The blank before the comma goes although its neighbours in the input are a curly quote and
    // an ASCII comma, so one call has to carry the result of one rule over to another. The blanks
    // around 3, the corner quotes, the ellipsis and the dropped final stop come from the same
    // call.
    EXPECT_EQ(ChinesePunctuation::corrected(u"他说:“我有3个...” ,然后走了。"_qs, all),
              u"他说：「我有 3 个……」，然后走了"_qs);
}

} // namespace

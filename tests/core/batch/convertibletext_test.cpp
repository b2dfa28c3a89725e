/*
 * Checks how a subtitle text is split into runs to convert and runs to keep, such as override
 * blocks, font names and embedded data. pieces takes the text and whether it is an ASS script,
 * which isAssScript tells from the text itself. The table lists the kept runs of each sample, and
 * a further test checks that the pieces join up without gaps.
 */
#include "batch/convertibletext.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The kept runs of |text|, each in brackets, in order.
QStringList keptRuns(const QString &text)
{
    // The script flag comes from the text, so a sample in the table is treated as ASS only if it
    // has a [Script Info] row.
    QStringList kept;
    for (const ConvertibleText::Piece &piece :
         ConvertibleText::pieces(text, ConvertibleText::isAssScript(text))) {
        if (!piece.convert)
            kept.append(text.mid(piece.start, piece.length));
    }
    return kept;
}

} // namespace

struct KeptCase
{
    const char *name;
    const char *text;
    // In text order and without line ends: the rows of a [Fonts] section are separate runs, since
    // the breaks between them are not kept.
    QStringList kept;
    friend std::ostream &operator<<(std::ostream &out, const KeptCase &c) { return out << c.name; }
};

class ConvertibleRuns : public testing::TestWithParam<KeptCase>
{
};

TEST_P(ConvertibleRuns, KeepOnlyWhatMustNotChange)
{
    EXPECT_EQ(keptRuns(QString::fromUtf8(GetParam().text)), GetParam().kept);
}

constexpr char scriptStart[] = "[Script Info]\r\nTitle: 简体\r\n\r\n";

// A block must close on its own line, or its brace is ordinary text. The font name is found
// through the Format row: with "Fontsize, Name, Fontname" it is the third field, 楷体. Without a
// Format row the second field is taken, as in "Style: {名},黑体".
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertibleRuns,
    testing::Values(
        KeptCase{"PlainTextIsAllConverted", "1\r\n00:00:01,000 --> 00:00:02,000\r\n简体\r\n", {}},
        KeptCase{"OverrideBlocksInSrt",
                 "1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\fn微软雅黑}简体{\\an8}\r\n",
                 {u"{\\fn微软雅黑}"_qs, u"{\\an8}"_qs}},
        KeptCase{"AnUnclosedBraceInSrtIsText", "1\r\n简{体\r\n体}\r\n", {}},
        KeptCase{"OverrideBlocksInAScript",
                 "[Script Info]\nDialogue: 0,a,b,S,,0,0,0,,{\\fn黑体}简{\\b1}体{}\n",
                 {u"{\\fn黑体}"_qs, u"{\\b1}"_qs, u"{}"_qs}},
        KeptCase{
            "AnUnclosedBraceIsText", "[script info]\nDialogue: 0,a,b,S,,0,0,0,,简{体\n体}\n", {}},
        KeptCase{"FontnameOfStyleRows",
                 "[Script Info]\r\n[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize\r\n"
                 "Style: 标题,方正黑体,20\r\nStyle: 默认,微软雅黑\r\n",
                 {u"方正黑体"_qs, u"微软雅黑"_qs}},
        KeptCase{
            "FontnameWhereTheFormatPutsIt",
            "[Script Info]\n[V4 Styles]\nFormat: Fontsize, Name, Fontname\nStyle: 20,标题,楷体,x\n",
            {u"楷体"_qs}},
        KeptCase{"StyleRowsOutsideStylesAreText", "[Script Info]\nStyle: 标题,黑体\n", {}},
        KeptCase{"ABlockBeforeTheFontname",
                 "[Script Info]\n[V4+ Styles]\nStyle: {名},黑体\n",
                 {u"{名}"_qs, u"黑体"_qs}},
        KeptCase{"EmbeddedFontsAndGraphics",
                 "[Script Info]\n[Fonts]\nfontname: a.ttf\nABC\n[Graphics]\nXYZ\n[Events]\nx\n",
                 {u"fontname: a.ttf"_qs, u"ABC"_qs, u"XYZ"_qs}}),
    [](const testing::TestParamInfo<KeptCase> &info) { return info.param.name; });

// Each piece must start where the one before it ended, and neighbours must differ in convert.
// Touching blocks such as {a}{b} therefore have to form one kept run, not two.
TEST(ConvertibleText, RunsCoverTheWholeTextAndAlternate)
{
    const QString text = QString::fromUtf8(scriptStart) + u"Dialogue: x{a}{b}y{c}\r\n"_qs;
    const QList<ConvertibleText::Piece> pieces = ConvertibleText::pieces(text, true);
    qsizetype at = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].start, at);
        EXPECT_GT(pieces[i].length, 0);
        if (i > 0)
            EXPECT_NE(pieces[i].convert, pieces[i - 1].convert);
        at += pieces[i].length;
    }
    EXPECT_EQ(at, text.size());
}

// The row may come after other rows, in any letter case and with spaces around it, but it must
// stand alone: "[Script Info]x" does not count.
TEST(ConvertibleText, RecognisesScriptsByTheirScriptInfoRow)
{
    EXPECT_TRUE(ConvertibleText::isAssScript(u"[Script Info]\r\n"_qs));
    EXPECT_TRUE(ConvertibleText::isAssScript(u"; comment\n  [SCRIPT INFO]  \n"_qs));
    EXPECT_FALSE(ConvertibleText::isAssScript(
        u"1\r\n00:00:01,000 --> 00:00:02,000\r\n[Script Info]x\r\n"_qs));
    EXPECT_TRUE(ConvertibleText::pieces(QString(), true).isEmpty());
}

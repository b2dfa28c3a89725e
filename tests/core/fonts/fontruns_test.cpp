/*
 * Checks that a subtitle line with override tags is cut into stretches of text, each paired with
 * the family, weight, slant and direction it is drawn in. A style list goes into StyleFonts, which
 * answers with the request of a named style, and FontRuns::ofLine starts from the request of
 * Default and follows the tags from there. The style lookup is also checked by itself.
 */
#include "fonts/fontruns.h"

#include <gtest/gtest.h>

namespace {

StyleList testStyles()
{
    // %1 and %2 stand in the bold and italic columns, and each arg call fills the lowest one left.
    // Heavy passes -1 twice, which is read as weight 700 and italic.
    const QString rest =
        u",40,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,%1,%2,0,0,100,100,0,0,1,2,0,2,10,10,10,1"_qs;
    return {{u"Default"_qs, u",Line Font"_qs + rest.arg(0).arg(0)},
            {u"Heavy"_qs, u",Heavy Font"_qs + rest.arg(-1).arg(-1)},
            {u"Tall"_qs, u", @Tall Font "_qs + rest.arg(0).arg(0)}};
}

FontRun run(const char *family, const char *text, int weight = 400, bool italic = false,
            bool vertical = false)
{
    return {FontRequest{QString::fromUtf8(family), weight, italic, vertical},
            QString::fromUtf8(text)};
}

struct RunCase
{
    const char *name;
    const char *text;
    // Neighbours with equal requests are expected as one run: a under \b1 and b under \b700 are
    // both 700, giving ab.
    QList<FontRun> runs;
};

class FontRunsOfLine : public testing::TestWithParam<RunCase>
{
};

TEST_P(FontRunsOfLine, givesEachStretchItsFont)
{
    const StyleList styles = testStyles();
    const StyleFonts fonts(styles);
    const QList<FontRun> runs =
        FontRuns::ofLine(QString::fromUtf8(GetParam().text), fonts.forStyle(u"Default"_qs), fonts);
    EXPECT_EQ(runs, GetParam().runs);
}

// The bold values show the rule: 1 gives 700, 500 stays 500, and 0, no value and 42 all give the
// 400 of the style, so d, e and f join. Tags, drawings and line breaks add no text, while \h adds
// a no-break space.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontRunsOfLine,
    testing::Values(
        RunCase{"plain", "中文", {run("Line Font", "中文")}},
        RunCase{"fnInTheMiddle", "甲{\\fnOther}乙", {run("Line Font", "甲"), run("Other", "乙")}},
        RunCase{"fnTrimmedAndEmptyResets",
                "{\\fn Other \\b1}a{\\fn}b",
                {run("Other", "a", 700), run("Line Font", "b", 700)}},
        RunCase{"verticalName", "{\\fn@Other}竖", {run("Other", "竖", 400, false, true)}},
        RunCase{"boldWeightsAndReset",
                "{\\b1}a{\\b700}b{\\b500}c{\\b0}d{\\b}e{\\b42}f",
                {run("Line Font", "ab", 700), run("Line Font", "c", 500), run("Line Font", "def")}},
        RunCase{"otherTagsThatBeginWithB", "{\\blur2\\bord3\\be1}a", {run("Line Font", "a")}},
        RunCase{"italic",
                "{\\i1}a{\\iclip(0,0,1,1)}b{\\i0}c",
                {run("Line Font", "ab", 400, true), run("Line Font", "c")}},
        RunCase{"resetToLineStyle",
                "{\\fnOther\\b1\\i1}a{\\r}b",
                {run("Other", "a", 700, true), run("Line Font", "b")}},
        RunCase{"resetToNamedStyle",
                "a{\\rHeavy}b{\\rTall}c{\\rNoSuch}d",
                {run("Line Font", "a"), run("Heavy Font", "b", 700, true),
                 run("Tall Font", "c", 400, false, true), run("Line Font", "d")}},
        RunCase{"drawingSkipped",
                "a{\\p1}m 0 0 l 10 10{\\p0}b{\\pos(1,2)}c",
                {run("Line Font", "abc")}},
        RunCase{"breaksAndHardSpace", "a\\Nb\\nc\\hd\r\ne", {run("Line Font", "abc\u00a0de")}},
        RunCase{"unclosedBraceIsText", "a{b", {run("Line Font", "a{b")}},
        RunCase{"outsideBmp", "𠀀", {run("Line Font", "𠀀")}},
        RunCase{"tagsOnly", "{\\fnOther}", {}}),
    [](const testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

TEST(StyleFonts, findsStylesAsLibassDoes)
{
    const StyleList styles = testStyles();
    const StyleFonts fonts(styles);
    EXPECT_EQ(fonts.forStyle(u"Heavy"_qs), (FontRequest{u"Heavy Font"_qs, 700, true, false}));
    EXPECT_EQ(fonts.forStyle(u"Tall"_qs), (FontRequest{u"Tall Font"_qs, 400, false, true}));
    // An unknown style draws in the Default style's font.
    EXPECT_EQ(fonts.forStyle(u"Nope"_qs).family, u"Line Font"_qs);
    // With no styles at all there is no Default to fall back on, so the family is Arial.
    EXPECT_EQ(StyleFonts({}).forStyle(u"Default"_qs).family, u"Arial"_qs);
}

} // namespace

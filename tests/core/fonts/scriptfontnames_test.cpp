/*
 * Checks that a prefix goes in front of the font names a script asks for, in \fn tags and in the
 * font column of style rows, when the family is among the renamed ones. Single texts are checked
 * first, then a whole script, whose result holds every style but just the lines that changed. The
 * end checks which prefixes are accepted.
 */
#include "fonts/fontrename.h"
#include "fonts/scriptfontnames.h"

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    const char *name;
    const char16_t *text;
    const char16_t *renamed;
};

class ScriptFontNamesText : public testing::TestWithParam<TextCase>
{
};

TEST_P(ScriptFontNamesText, prefixesTheRenamedFamiliesOnly)
{
    // The second family is in lower case while the texts write Noto Sans CJK SC: the match ignores
    // case and the text keeps its own spelling.
    const QSet<QString> families = {u"文泉驿微米黑"_qs, u"noto sans cjk sc"_qs};
    EXPECT_EQ(
        ScriptFontNames::textWithPrefix(QString::fromUtf16(GetParam().text), families, u"CL-"_qs),
        QString::fromUtf16(GetParam().renamed));
}

// The prefix goes after a blank and '@', so the vertical mark stays in front. An \fn outside
// braces, or in a brace never closed, is plain text and is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFontNamesText,
    testing::Values(TextCase{"atTheStart", u"{\\fn文泉驿微米黑}字", u"{\\fnCL-文泉驿微米黑}字"},
                    TextCase{"midLineAndCase", u"a{\\b1\\fnNoto Sans CJK SC\\i1}b",
                             u"a{\\b1\\fnCL-Noto Sans CJK SC\\i1}b"},
                    TextCase{"verticalAndBlanks", u"{\\fn @Noto Sans CJK SC }x",
                             u"{\\fn @CL-Noto Sans CJK SC }x"},
                    TextCase{"otherFontStays", u"{\\fnDejaVu Sans}x{\\fn文泉驿微米黑}y",
                             u"{\\fnDejaVu Sans}x{\\fnCL-文泉驿微米黑}y"},
                    TextCase{"outsideBlocksIsText", u"\\fn文泉驿微米黑 {\\fs20}",
                             u"\\fn文泉驿微米黑 {\\fs20}"},
                    TextCase{"unclosedBlock", u"{\\fn文泉驿微米黑", u"{\\fn文泉驿微米黑"},
                    TextCase{"twoInOneBlock", u"{\\fn文泉驿微米黑\\fnNoto Sans CJK SC}",
                             u"{\\fnCL-文泉驿微米黑\\fnCL-Noto Sans CJK SC}"},
                    TextCase{"emptyName", u"{\\fn}x", u"{\\fn}x"}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(ScriptFontNames, stylesAndLinesTakeThePrefix)
{
    SubtitleData data;
    // A style value begins with its comma, so the font name lies between the first and second
    // commas.
    data.arraStyle = {StyleEntry{u"Default"_qs, u",文泉驿微米黑,36,&H00FFFFFF"_qs},
                      StyleEntry{u"Tall"_qs, u",@Noto Sans CJK SC,36"_qs},
                      StyleEntry{u"Other"_qs, u",Arial,20"_qs}};
    SubtitleModel plain, tagged;
    plain.setSubtitleString(u"没有标签"_qs);
    tagged.setSubtitleString(u"{\\fnNoto Sans CJK SC}有"_qs);
    data.array = {plain, tagged};
    const RenamedScriptFonts renamed =
        ScriptFontNames::withPrefix(data, {u"文泉驿微米黑"_qs, u"Noto Sans CJK SC"_qs}, u"CL-"_qs);
    ASSERT_EQ(renamed.styles.size(), 3);
    EXPECT_EQ(renamed.styles.at(0).value, u",CL-文泉驿微米黑,36,&H00FFFFFF"_qs);
    EXPECT_EQ(renamed.styles.at(1).value, u",@CL-Noto Sans CJK SC,36"_qs);
    EXPECT_EQ(renamed.styles.at(2).value, u",Arial,20"_qs);
    ASSERT_EQ(renamed.texts.size(), 1);
    // Row 0 has no tags and is left out, so the entry carries its index in data.array.
    EXPECT_EQ(renamed.texts.first().row, 1);
    EXPECT_EQ(renamed.texts.first().text, u"{\\fnCL-Noto Sans CJK SC}有"_qs);
}

TEST(FontRename, prefixesAreWhatAPostScriptNameAllows)
{
    for (const char16_t *valid : {u"CL", u"cl-2024_", u"A"})
        EXPECT_TRUE(FontRename::isValidPrefix(QString::fromUtf16(valid)));
    // The last one is 21 characters long.
    for (const char16_t *invalid : {u"", u"中文", u"with space", u"a/b", u"123456789012345678901"})
        EXPECT_FALSE(FontRename::isValidPrefix(QString::fromUtf16(invalid)));
    QString error;
    // The prefix is valid here, so the failure comes from the bytes.
    EXPECT_FALSE(FontRename::withPrefix("not a font", u"CL"_qs, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

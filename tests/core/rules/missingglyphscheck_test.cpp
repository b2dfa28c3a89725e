#include "core/fonts/testfonts.h"
#include "fonts/fontcatalog.h"
#include "fonts/lineglyphs.h"
#include "rules/qualitychecker.h"

#include <gtest/gtest.h>

namespace {

// 字体缺字: a line whose fonts cannot draw one of its characters, found as
// `cueline fonts check` finds it, and only when the checker has the fonts.
TEST(MissingGlyphsCheck, namesTheCharactersTheLinesFontsLack)
{
    SKIP_WITHOUT_TEST_FONTS();
    const FontCatalog catalog;
    SubtitleData data = TestFonts::scriptData();
    QualityChecker checker;
    checker.setStyles(data.arraStyle);
    checker.checkAll(data.array);
    for (int row = 0; row < checker.lineCount(); ++row)
        EXPECT_FALSE(checker.problemsAt(row).testFlag(QualityProblem::MissingGlyphs)) << row;

    checker.setFontCatalog(&catalog);
    checker.checkAll(data.array);
    QList<int> flagged;
    for (int row = 0; row < checker.lineCount(); ++row)
        if (checker.problemsAt(row).testFlag(QualityProblem::MissingGlyphs))
            flagged.append(row);
    EXPECT_EQ(flagged, QList<int>{3}); // {\fnDejaVu Sans}AVAWA To 中
    EXPECT_EQ(checker.detail(data.array, 3, QualityProblem::MissingGlyphs),
              u"字体中没有 U+4E2D 中"_qs);
    EXPECT_EQ(problemName(QualityProblem::MissingGlyphs), u"字体缺字"_qs);

    // An edit re-checks the line: 中 drawn in a font that has it, a new one lacking.
    data.array[3].setSubtitleString(u"{\\fnDejaVu Sans}ok{\\fn文泉驿微米黑}中"_qs);
    data.array[0].setSubtitleString(u"{\\fnDejaVu Sans}字幕"_qs);
    checker.linesChanged(data.array, 0, 3);
    EXPECT_FALSE(checker.problemsAt(3).testFlag(QualityProblem::MissingGlyphs));
    EXPECT_EQ(checker.detail(data.array, 0, QualityProblem::MissingGlyphs),
              u"字体中没有 U+5B57 字、U+5E55 幕"_qs);
}

// Read as a renderer reads it: tags, \N and \h, and drawings are no characters.
TEST(MissingGlyphsCheck, readsTheTextAsARendererDoes)
{
    SKIP_WITHOUT_TEST_FONTS();
    const FontCatalog catalog;
    const SubtitleData data = TestFonts::scriptData();
    LineGlyphs glyphs(catalog, data.arraStyle);
    SubtitleModel line = data.array.at(3);
    line.setSubtitleString(u"{\\fnDejaVu Sans\\b1}a\\Nb\\hc{\\p1}m 0 0 l 中 0{\\p0}"_qs);
    EXPECT_TRUE(glyphs.missing(line).isEmpty());
    line.setSubtitleString(u"{\\fnDejaVu Sans}中文中"_qs);
    EXPECT_EQ(glyphs.missing(line), (QList<char32_t>{U'中', U'文'}));
    line.setComment(true);
    EXPECT_TRUE(glyphs.missing(line).isEmpty());
}

} // namespace

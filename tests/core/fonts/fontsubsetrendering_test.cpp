#ifdef CUELINE_HAS_LIBASS

#include "assframes.h"
#include "fonts/fontcheck.h"
#include "fonts/fontembedding.h"
#include "fonts/fontexport.h"
#include "fonts/fontfaceinspection.h"
#include "fonts/scriptfontnames.h"
#include "formats/subtitlefile.h"
#include "testfonts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The times of the events drawn in fonts every one of whose glyphs is installed:
// Chinese names, faux bold, CFF bold, vertical forms, a PostScript name, kerning.
const QList<long long> fullyDrawnEvents = {1500, 2500, 3500, 5500, 6500};

class FontSubsetRendering : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_FONTS();
        check = FontChecks::check(TestFonts::scriptData(), catalog);
        result = FontExports::subset(check, catalog, folder.path(), false);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
    }

    FontCatalog catalog;
    FontCheck check;
    QTemporaryDir folder;
    FontExport result;
};

TEST_F(FontSubsetRendering, subsetsAloneDrawWhatTheInstalledFontsDraw)
{
    AssFrames installed;
    AssFrames subsets(result.written);
    for (long long ms : fullyDrawnEvents) {
        const QByteArray expected = installed.frame(TestFonts::script, ms);
        ASSERT_NE(expected, QByteArray(expected.size(), '\0')) << "nothing drawn at " << ms;
        EXPECT_TRUE(subsets.frame(TestFonts::script, ms) == expected) << "differs at " << ms;
    }
}

// The script saved with its subsets in [Fonts] draws, with no other font at all,
// what the installed fonts draw.
TEST_F(FontSubsetRendering, embeddedSubsetsAloneDrawWhatTheInstalledFontsDraw)
{
    SubtitleData data = TestFonts::scriptData();
    const FontEmbed embed = FontEmbedding::embedUsedFonts(data, check, catalog, false, false);
    ASSERT_TRUE(embed.report.ok()) << embed.report.error.toStdString();
    EXPECT_EQ(embed.attachedNames.size(), result.written.size());
    data.keptSections = embed.sections;
    const QByteArray saved =
        SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Utf8).bytes;
    AssFrames installed;
    AssFrames embedded({}, true);
    for (long long ms : fullyDrawnEvents) {
        const QByteArray expected = installed.frame(TestFonts::script, ms);
        EXPECT_TRUE(embedded.frame(saved, ms) == expected) << "differs at " << ms;
    }
}

// Subsets renamed with a prefix answer only to the prefixed names: the script with
// its font names rewritten draws with them alone what the installed fonts draw,
// and the script as it was finds none of them.
TEST_F(FontSubsetRendering, renamedSubsetsDrawTheRewrittenScript)
{
    SubtitleData data = TestFonts::scriptData();
    const FontEmbed embed =
        FontEmbedding::embedUsedFonts(data, check, catalog, false, false, {}, u"CL-"_qs);
    ASSERT_TRUE(embed.report.ok()) << embed.report.error.toStdString();
    EXPECT_TRUE(embed.renamedFamilies.contains(u"文泉驿微米黑"_qs));
    EXPECT_TRUE(embed.renamedFamilies.contains(u"NotoSansCJKsc-Regular"_qs));
    for (const AttachedFont &font : FontEmbedding::attached(embed.sections)) {
        const FaceInspection renamed = FaceInspections::inspect(font.bytes, 0, {});
        ASSERT_TRUE(renamed.ok()) << font.name.toStdString();
        EXPECT_TRUE(renamed.postscriptName.startsWith(u"CL-")) << font.name.toStdString();
        for (const QString &family : renamed.windowsFamilies)
            EXPECT_TRUE(family.startsWith(u"CL-")) << family.toStdString();
    }
    const RenamedScriptFonts names =
        ScriptFontNames::withPrefix(data, embed.renamedFamilies, u"CL-"_qs);
    SubtitleData asWas = data;
    asWas.keptSections = embed.sections;
    data.keptSections = embed.sections;
    data.arraStyle = names.styles;
    for (const RenamedScriptFonts::Text &text : names.texts)
        data.array[text.row].setSubtitleString(text.text);
    const auto saved = [](const SubtitleData &script) {
        return SubtitleFile::write(script, SubtitleFormat::Ass, OutputEncoding::Utf8).bytes;
    };
    AssFrames installed;
    AssFrames embedded({}, true);
    for (long long ms : fullyDrawnEvents) {
        const QByteArray expected = installed.frame(TestFonts::script, ms);
        EXPECT_TRUE(embedded.frame(saved(data), ms) == expected) << "differs at " << ms;
        EXPECT_EQ(embedded.frame(saved(asWas), ms), QByteArray(expected.size(), '\0'))
            << "an old name found a renamed font at " << ms;
    }
}

TEST_F(FontSubsetRendering, everySubsetAnswersToTheNamesItServes)
{
    EXPECT_TRUE(result.unnamed.isEmpty()) << result.unnamed.join(u", ").toStdString();
}

TEST(FontSubsetNames, saysWhenLibassWouldNotFindTheWrittenFontByItsName)
{
    SKIP_WITHOUT_TEST_FONTS();
    // fontconfig reads the Mono face's full name "WenQuanYi Micro Hei" from its
    // Macintosh records, which libass leaves aside in a font it is handed.
    SubtitleData data = TestFonts::scriptData();
    data.array = data.array.mid(1, 1);
    data.array.first().setSubtitleString(u"{\\fnWenQuanYi Micro Hei\\b1}粗体"_qs);
    const FontCatalog catalog;
    QTemporaryDir folder;
    const FontExport result =
        FontExports::subset(FontChecks::check(data, catalog), catalog, folder.path(), false);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.unnamed, QStringList{u"WenQuanYi Micro Hei"_qs});
}

TEST_F(FontSubsetRendering, checkNamesTheFacesLibassChooses)
{
    AssFrames installed;
    // Also the event whose font nobody has: its substitute is fontconfig's choice.
    for (long long ms : fullyDrawnEvents + QList<long long>{7500})
        installed.frame(TestFonts::script, ms);
    QList<QPair<QString, int>> found;
    for (const UsedFace &face : check.faces)
        found.append({catalog.face(face.face).file, catalog.face(face.face).index});
    ASSERT_FALSE(installed.chosenFaces().isEmpty());
    for (const auto &chosen : installed.chosenFaces())
        EXPECT_TRUE(found.contains(chosen)) << chosen.first.toStdString() << " " << chosen.second;
}

} // namespace

#endif

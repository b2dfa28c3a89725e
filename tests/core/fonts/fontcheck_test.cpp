/*
 * Checks what a script needs from the installed fonts and how that is reported. The fixture runs
 * one check of the sample script, and its tests read the result from several sides: the fonts
 * requested, the glyphs missing, the characters gathered per face, and the JSON made from it. The
 * text report is tested apart, on a result built by hand with an empty catalogue, so its wording
 * does not depend on installed fonts.
 */
#include "fonts/fontcheck.h"
#include "fonts/fontcheckreport.h"
#include "testfonts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FontCheckOfScript : public testing::Test
{
protected:
    // Skipping here also skips the test body, so no test sees a check that was never filled.
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_FONTS();
        check = FontChecks::check(TestFonts::scriptData(), catalog);
    }

    // Returns the first entry with this name, whatever its weight, or null if there is none. The
    // pointer leads into check.fonts and is valid as long as that list is not changed.
    const UsedFont *font(const char *scriptName) const
    {
        for (const UsedFont &used : check.fonts)
            if (used.request.scriptName() == QString::fromUtf8(scriptName))
                return &used;
        return nullptr;
    }

    FontCatalog catalog;
    FontCheck check;
};

TEST_F(FontCheckOfScript, reportsEveryFontTheEventsAskFor)
{
    QStringList names;
    for (const UsedFont &used : check.fonts)
        names.append(used.request.scriptName() + u'/' + QString::number(used.request.weight));
    // The comparison includes order. Requests are told apart by name and weight, and the name with
    // '@' is listed separately from the one without.
    EXPECT_EQ(names, QStringList({u"文泉驿微米黑/400"_qs, u"WenQuanYi Micro Hei/400"_qs,
                                  u"文泉驿微米黑/700"_qs, u"Noto Sans CJK SC/400"_qs,
                                  u"Noto Sans CJK SC/700"_qs, u"DejaVu Sans/400"_qs,
                                  u"@Noto Sans CJK SC/400"_qs, u"NotoSansCJKsc-Regular/400"_qs,
                                  u"DejaVu Sans Bold/400"_qs, u"No Such Font 123/400"_qs}));
    ASSERT_TRUE(font("文泉驿微米黑"));
    // These are the lines of the 400 request; weight 700 of the same family has its own entry.
    EXPECT_EQ(font("文泉驿微米黑")->lines, QList<qsizetype>({1}));
    EXPECT_EQ(font("WenQuanYi Micro Hei")->lines, QList<qsizetype>({2}));
    EXPECT_EQ(font("DejaVu Sans")->lines, QList<qsizetype>({4}));
    EXPECT_EQ(font("No Such Font 123")->match.kind, FontMatchKind::Substitute);
    EXPECT_FALSE(check.allFound());
}

TEST_F(FontCheckOfScript, findsTheGlyphsAFontLacks)
{
    ASSERT_EQ(check.missing.size(), 1);
    EXPECT_EQ(check.missing.first().line, 4);
    EXPECT_EQ(check.missing.first().font.family, u"DejaVu Sans"_qs);
    EXPECT_EQ(check.missing.first().characters, QList<char32_t>({U'中'}));
    EXPECT_EQ(FontChecks::describeCharacter(U'中'), u"U+4E2D 中"_qs);
}

TEST_F(FontCheckOfScript, collectsTheCharactersOfEachFaceAndItsVerticalUse)
{
    const int sc = TestFonts::notoSansSc;
    for (const UsedFace &face : check.faces) {
        const FontFace &installed = catalog.face(face.face);
        // The file alone does not identify a face, because a font collection holds several under
        // different indexes.
        if (installed.file == TestFonts::notoRegular && installed.index == sc) {
            // Requests with and without '@' share this face, and one vertical use is enough to
            // mark it.
            EXPECT_TRUE(face.vertical);
            EXPECT_TRUE(face.characters.contains(U'（'));
            EXPECT_TRUE(face.characters.contains(U'名'));
            EXPECT_FALSE(face.characters.contains(U'粗')); // that one is drawn in bold
        }
        // A character the font lacks goes to check.missing and must not be counted as one to take
        // from this face.
        EXPECT_FALSE(face.characters.contains(U'中') && installed.file == TestFonts::dejavu);
    }
}

TEST_F(FontCheckOfScript, jsonNamesTheFileAndFace)
{
    const QJsonObject root =
        QJsonDocument::fromJson(FontCheckReport::json(check, catalog)).object();
    EXPECT_FALSE(root[u"allFound"_qs].toBool());
    // The array keeps the order of check.fonts, so its first entry is the script's first request.
    const QJsonObject first = root[u"fonts"_qs].toArray().first().toObject();
    EXPECT_EQ(first[u"name"_qs].toString(), u"文泉驿微米黑"_qs);
    EXPECT_EQ(first[u"match"_qs].toString(), u"exact"_qs);
    EXPECT_EQ(first[u"file"_qs].toString(), TestFonts::wqy);
    EXPECT_EQ(first[u"index"_qs].toInt(), 0);
    const QJsonObject missing = root[u"missingGlyphs"_qs].toArray().first().toObject();
    EXPECT_EQ(missing[u"line"_qs].toInt(), 4);
    EXPECT_EQ(missing[u"characters"_qs].toArray().first().toObject()[u"code"_qs].toString(),
              u"U+4E2D"_qs);
}

} // namespace

namespace {

TEST(FontCheckReportText, cutsALongListOfLines)
{
    // An empty folder gives a catalogue without fonts, so "@Gone" is reported as not found on any
    // machine.
    const QTemporaryDir noFonts;
    const FontCatalog catalog(noFonts.path());
    FontCheck check;
    // Weight 700, italic and the leading '@' each add one word in the brackets of the report.
    check.fonts.append(UsedFont{FontRequests::named(u"@Gone"_qs, 700, true), {}, {}});
    // Twelve lines, 2 to 24. The report prints the first ten, up to 20, then an ellipsis and the
    // full count of 12.
    for (qsizetype line = 1; line <= 12; ++line)
        check.fonts.first().lines.append(line * 2);
    // U+20000 lies outside the 16-bit range and takes two QChars, so it shows that the report
    // prints such a character whole and its code with five digits.
    check.missing.append(MissingGlyphs{3, check.fonts.first().request, {U'字', U'\U00020000'}});
    EXPECT_EQ(
        FontCheckReport::text(check, catalog),
        u"字体：\n"
        "  @Gone（粗体、斜体、竖排）：未找到；第 2、4、6、8、10、12、14、16、18、20、… 行等 12 行\n"
        "缺字：\n"
        "  第 3 行（@Gone）：U+5B57 字、U+20000 𠀀\n"_qs);
}

} // namespace

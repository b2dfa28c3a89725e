/*
 * Checks that looking up a font by name, weight and slant lands on the same file and face index
 * that libass would draw with, and says how good the match is. A table of requests runs against
 * one shared catalogue, and each row lists the face, the kind of match and the styles to be faked.
 * Separate tests cover names that no font answers to, where a substitute is chosen by the
 * character to be drawn.
 */
#include "fonts/fontcatalog.h"
#include "testfonts.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase
{
    const char *name; // as a script spells it
    int weight;
    bool italic;
    // Held by address, so the string is not read until the test compares it.
    const QString *file;
    int index;
    FontMatchKind kind;
    // Set where the face found lacks the weight or slant asked for, so that it has to be imitated.
    bool fauxBold = false;
    bool fauxItalic = false;
};

class FontLookup : public testing::TestWithParam<LookupCase>
{
protected:
    // Built once for the whole suite and shared; the cases just query it, so their order does not
    // matter. This runs even when the cases then skip themselves.
    static void SetUpTestSuite() { catalog = new FontCatalog; }
    static void TearDownTestSuite()
    {
        delete catalog;
        catalog = nullptr;
    }
    static FontCatalog *catalog;
};

FontCatalog *FontLookup::catalog = nullptr;

TEST_P(FontLookup, findsTheFaceLibassDraws)
{
    SKIP_WITHOUT_TEST_FONTS();
    const LookupCase &c = GetParam();
    const FontRequest request = FontRequests::named(QString::fromUtf8(c.name), c.weight, c.italic);
    const FontMatch match = catalog->find(request);
    // Must stop the test on a negative face, since the next lines use it as an index into the
    // catalogue.
    ASSERT_GE(match.face, 0);
    EXPECT_EQ(catalog->face(match.face).file, *c.file);
    EXPECT_EQ(catalog->face(match.face).index, c.index);
    EXPECT_EQ(match.kind, c.kind);
    EXPECT_EQ(match.fauxBold, c.fauxBold);
    EXPECT_EQ(match.fauxItalic, c.fauxItalic);
}

using enum FontMatchKind;
// References rather than copies, so that &wqy in the table below is the address of the TestFonts
// string itself.
const QString &wqy = TestFonts::wqy;
const QString &notoRegular = TestFonts::notoRegular;
const QString &notoBold = TestFonts::notoBold;
const QString &dejavu = TestFonts::dejavu;
const QString &dejavuBold = TestFonts::dejavuBold;
constexpr int sc = TestFonts::notoSansSc;

// Case, outer blanks and a leading '@' do not affect the match. Weight 700 is Exact for Noto Sans
// CJK SC, which has a bold file, but OtherStyle with faux bold for 文泉驿微米黑, which stays on face 0.
// The reverse needs no faking: a bold face found for weight 400 is OtherStyle with both flags
// false.
INSTANTIATE_TEST_SUITE_P(
    Names, FontLookup,
    testing::Values(LookupCase{"文泉驿微米黑", 400, false, &wqy, 0, Exact},
                    LookupCase{"文泉驛微米黑", 400, false, &wqy, 0, Exact},
                    LookupCase{"WenQuanYi Micro Hei", 400, false, &wqy, 0, Exact},
                    LookupCase{"wenquanyi micro hei", 400, false, &wqy, 0, Exact},
                    LookupCase{"WenQuanYi Micro Hei Mono", 400, false, &wqy, 1, Exact},
                    LookupCase{"  @文泉驿微米黑 ", 400, false, &wqy, 0, Exact},
                    // The Mono face's full name is "WenQuanYi Micro Hei": a full name scores
                    // 0 and beats the family's regular face, which is a weight apart.
                    LookupCase{"WenQuanYi Micro Hei", 700, false, &wqy, 1, OtherStyle, true},
                    LookupCase{"WenQuanYi Micro Hei", 400, true, &wqy, 1, OtherStyle, false, true},
                    LookupCase{"文泉驿微米黑", 700, false, &wqy, 0, OtherStyle, true},
                    LookupCase{"Noto Sans CJK SC", 400, false, &notoRegular, sc, Exact},
                    LookupCase{"@Noto Sans CJK SC", 400, false, &notoRegular, sc, Exact},
                    LookupCase{"Noto Sans CJK SC", 700, false, &notoBold, sc, Exact},
                    // CFF outlines: the PostScript name picks the face, whatever the weight.
                    LookupCase{"NotoSansCJKsc-Bold", 400, false, &notoBold, sc, OtherStyle},
                    LookupCase{"DejaVu Sans", 400, false, &dejavu, 0, Exact},
                    LookupCase{"DejaVu Sans", 700, false, &dejavuBold, 0, Exact},
                    LookupCase{"DejaVu Sans Bold", 700, false, &dejavuBold, 0, Exact}));

TEST(FontLookupMissing, aFontNobodyHasIsServedBySansSerif)
{
    SKIP_WITHOUT_TEST_FONTS();
    const FontCatalog catalog;
    const FontMatch latin =
        catalog.find(FontRequests::named(u"No Such Font 123"_qs, 400, false), U'a');
    EXPECT_EQ(latin.kind, FontMatchKind::Substitute);
    ASSERT_GE(latin.face, 0);
    EXPECT_TRUE(catalog.hasCharacter(latin.face, U'a'));
    // The same request with another character: the substitute must be able to draw that character,
    // so the two calls may return different faces.
    const FontMatch chinese =
        catalog.find(FontRequests::named(u"No Such Font 123"_qs, 400, false), U'字');
    ASSERT_GE(chinese.face, 0);
    EXPECT_TRUE(catalog.hasCharacter(chinese.face, U'字'));
}

// The counterpart of two rows in the table above: "DejaVu Sans Bold" is found by its full name,
// and "NotoSansCJKsc-Bold" by its PostScript name because its outlines are CFF.
TEST(FontLookupMissing, aTrueTypeFontsPostScriptNameAloneIsNoMatch)
{
    SKIP_WITHOUT_TEST_FONTS();
    // libass takes the full name of a TrueType font, not its PostScript name.
    const FontCatalog catalog;
    EXPECT_EQ(catalog.find(FontRequests::named(u"DejaVuSans-Bold"_qs, 400, false)).kind,
              FontMatchKind::Substitute);
}

} // namespace

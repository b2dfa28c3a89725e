/*
 * Cuts installed fonts down to four characters and reads the results back to compare outlines,
 * PostScript name, characters and size with what was asked. HarfBuzz lists the characters, so that
 * check does not go through FaceInspections. Input that cannot be cut must give no bytes.
 */
#include "files/regularfile.h"
#include "fonts/fontfaceinspection.h"
#include "fonts/fontsubset.h"
#include "testfonts.h"

#include <hb.h>

#include <gtest/gtest.h>

namespace {

struct SubsetCase
{
    const char *name;
    const QString *file;
    int index;
    bool cff;
    const char *postscriptName;
};

class FontSubsetOfFace : public testing::TestWithParam<SubsetCase>
{
};

QSet<char32_t> unicodesOf(const QByteArray &font)
{
    // The blob borrows the bytes and has no destroy callback, so font must outlive it; all three
    // objects are released before returning.
    hb_blob_t *blob = hb_blob_create(font.constData(), unsigned(font.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_set_t *set = hb_set_create();
    hb_face_collect_unicodes(face, set);
    QSet<char32_t> unicodes;
    // Starting from HB_SET_VALUE_INVALID makes hb_set_next give the smallest member first.
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(set, &c);)
        unicodes.insert(c);
    hb_set_destroy(set);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return unicodes;
}

TEST_P(FontSubsetOfFace, holdsTheAskedCharactersInTheSameOutlines)
{
    SKIP_WITHOUT_TEST_FONTS();
    const SubsetCase &c = GetParam();
    QString error;
    const std::optional<QByteArray> font = RegularFile::read(*c.file, &error);
    ASSERT_TRUE(font);
    const QSet<char32_t> asked = {U'A', U'V', U'a', U' '};
    const std::optional<QByteArray> subset = FontSubset::subset(*font, c.index, asked, &error);
    ASSERT_TRUE(subset) << error.toStdString();

    // The subset is read at face 0 even when the source was face 1 or 2 of a collection.
    const FaceInspection inspection = FaceInspections::inspect(*subset, 0, asked);
    EXPECT_TRUE(inspection.ok()) << inspection.error.toStdString();
    EXPECT_EQ(inspection.postscriptOutlines, c.cff);
    EXPECT_EQ(inspection.postscriptName, QString::fromLatin1(c.postscriptName));
    const QSet<char32_t> unicodes = unicodesOf(*subset);
    // Extra characters are allowed, as long as z, which was not asked for, is gone.
    EXPECT_TRUE(unicodes.contains(asked)) << unicodes.size();
    EXPECT_FALSE(unicodes.contains(U'z'));
    EXPECT_LT(subset->size(), font->size() / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, FontSubsetOfFace,
    testing::Values(SubsetCase{"trueType", &TestFonts::dejavu, 0, false, "DejaVuSans"},
                    SubsetCase{"trueTypeCollection", &TestFonts::wqy, 1, false,
                               "WenQuanYiMicroHeiMono"},
                    SubsetCase{"cffCollection", &TestFonts::notoRegular, TestFonts::notoSansSc,
                               true, "NotoSansCJKsc-Regular"}),
    [](const testing::TestParamInfo<SubsetCase> &info) { return std::string(info.param.name); });

TEST(FontSubsetFailure, refusesAFaceTheFileDoesNotHold)
{
    SKIP_WITHOUT_TEST_FONTS();
    QString error;
    const QByteArray font = *RegularFile::read(TestFonts::dejavu, &error);
    // The file holds a single face, so index 3 is out of range.
    EXPECT_FALSE(FontSubset::subset(font, 3, {U'a'}, &error));
    EXPECT_FALSE(error.isEmpty());
    // Here the index is fine and the bytes alone cause the refusal.
    EXPECT_FALSE(FontSubset::subset(QByteArray("not a font at all"), 0, {U'a'}, &error));
}

} // namespace

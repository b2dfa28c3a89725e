/*
 * Builds the font name shown to the user from a family and a style, given as two strings, as a
 * QFont, or as a QVariant that may hold one. The forms must agree: a plain style adds nothing to
 * the family, and a font without a style name gets words for its weight and slant.
 */
#include "stylevalues/fontnametransformer.h"

#include <gtest/gtest.h>

#include <ostream>

struct FaceName
{
    const char *family;
    const char *styleName;
    // The family, followed by a space and the style where the style is worth showing.
    const char *displayName;
    friend std::ostream &operator<<(std::ostream &out, const FaceName &c)
    {
        return out << '"' << c.family << "\" \"" << c.styleName << '"';
    }
};

class FontDisplayName : public testing::TestWithParam<FaceName>
{
};

TEST_P(FontDisplayName, JoinsFamilyAndStyle)
{
    EXPECT_EQ(FontNameTransformer::displayName(QString::fromUtf8(GetParam().family),
                                               QString::fromUtf8(GetParam().styleName)),
              QString::fromUtf8(GetParam().displayName));
}

// "Regular" and "normal" are dropped because they name the plain face. Without a family the result
// is empty, even though a style is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontDisplayName,
    testing::Values(FaceName{"微软雅黑", "Bold", "微软雅黑 Bold"},
                    FaceName{"Noto Sans CJK SC", "Bold Italic", "Noto Sans CJK SC Bold Italic"},
                    FaceName{"Arial", "Regular", "Arial"}, FaceName{"Arial", "normal", "Arial"},
                    FaceName{"Arial", "", "Arial"}, FaceName{"", "Bold", ""}));

TEST(FontNameTransformer, FontWithStyleNameUsesIt)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleName(QStringLiteral("Medium"));
    font.setBold(true); // the style name wins over weight and slant
    EXPECT_EQ(FontNameTransformer::displayName(font), u"Noto Sans CJK SC Medium");
}

TEST(FontNameTransformer, FontWithoutStyleNameIsNamedFromWeightAndSlant)
{
    QFont font(QStringLiteral("Arial"));
    EXPECT_EQ(FontNameTransformer::displayName(font), u"Arial");
    font.setBold(true);
    font.setItalic(true);
    EXPECT_EQ(FontNameTransformer::displayName(font), u"Arial Bold Italic");
    // Light replaces the bold weight set above, and the slant is cleared, so neither earlier word
    // may remain.
    font.setWeight(QFont::Light);
    font.setItalic(false);
    EXPECT_EQ(FontNameTransformer::displayName(font), u"Arial Light");
}

TEST(FontNameTransformer, OnlyFontsAreTransformed)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleName(QStringLiteral("Bold"));
    EXPECT_EQ(FontNameTransformer::transformedValue(QVariant::fromValue(font)), u"Arial Bold");
    EXPECT_EQ(FontNameTransformer::transformedValue(QVariant()), u"");
    // A string is not taken as a family name, although it looks like one.
    EXPECT_EQ(FontNameTransformer::transformedValue(QStringLiteral("Arial")), u"");
    // The comparisons with u"" would also accept a null string, so this asks for one that is empty
    // but not null.
    EXPECT_FALSE(FontNameTransformer::transformedValue(QVariant()).isNull());
}

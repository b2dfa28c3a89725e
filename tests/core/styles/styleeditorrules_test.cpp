/*
 * Checks the rules behind a style editor: converting between alpha texts and levels, accepting
 * style names, and recognising default styles by their title. The last test follows a style text
 * into DefaultStyleSetting, which storeIfDefaultStyle writes only for a recognised title.
 */
#include "model/defaultstylesetting.h"
#include "styles/styleeditorrules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TextToNumber
{
    const char *text;
    int number;
    friend std::ostream &operator<<(std::ostream &out, const TextToNumber &c)
    {
        return out << '"' << c.text << '"';
    }
};

} // namespace

class AlphaLevel : public testing::TestWithParam<TextToNumber>
{
};

TEST_P(AlphaLevel, FollowsTheAlphaText)
{
    EXPECT_EQ(StyleEditorRules::levelFromAlphaText(QString::fromUtf8(GetParam().text)),
              GetParam().number);
}

// Numbers are clamped to 0..255, so "256" gives 255 and "-1" gives 0; text that is no number gives
// 0 as well.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaLevel,
                         testing::Values(TextToNumber{"0", 0}, TextToNumber{"3", 3},
                                         TextToNumber{"148", 148}, TextToNumber{"255", 255},
                                         TextToNumber{"256", 255}, TextToNumber{"-1", 0},
                                         TextToNumber{"x", 0}, TextToNumber{"", 0}));

// The way back clamps too: -1 is written as "0" and 1000 as "255".
TEST(AlphaLevel, MovedLevelWritesUnsignedDecimal)
{
    EXPECT_EQ(StyleEditorRules::alphaTextFromLevel(0), u"0");
    EXPECT_EQ(StyleEditorRules::alphaTextFromLevel(148), u"148");
    EXPECT_EQ(StyleEditorRules::alphaTextFromLevel(255), u"255");
    EXPECT_EQ(StyleEditorRules::alphaTextFromLevel(-1), u"0");
    EXPECT_EQ(StyleEditorRules::alphaTextFromLevel(1000), u"255");
}

struct NameCase
{
    const char *name;
    // Shared by two suites: for StyleNameCheck the name may be confirmed, for DefaultStyleTitle it
    // counts as a default style's title.
    bool accepted;
    friend std::ostream &operator<<(std::ostream &out, const NameCase &c)
    {
        return out << '"' << c.name << '"';
    }
};

class StyleNameCheck : public testing::TestWithParam<NameCase>
{
};

TEST_P(StyleNameCheck, DecidesWhetherConfirmIsEnabled)
{
    EXPECT_EQ(StyleEditorRules::isAcceptableStyleName(QString::fromUtf8(GetParam().name)),
              GetParam().accepted);
}

// A comma or line break anywhere rejects the name, as does an empty text, but a single space is
// enough.
INSTANTIATE_TEST_SUITE_P(Cases, StyleNameCheck,
                         testing::Values(NameCase{"Title", true}, NameCase{"标题 1", true},
                                         NameCase{" ", true}, NameCase{"Default", true},
                                         NameCase{"", false}, NameCase{"a,b", false},
                                         NameCase{",", false}, NameCase{"Title\n", false},
                                         NameCase{"a\rb", false}));

class DefaultStyleTitle : public testing::TestWithParam<NameCase>
{
};

TEST_P(DefaultStyleTitle, ContainsEfault)
{
    EXPECT_EQ(StyleEditorRules::isDefaultStyleTitle(QString::fromUtf8(GetParam().name)),
              GetParam().accepted);
}

// The search for "efault" is case-sensitive, so "default" and "MyDefault" match and "DEFAULT" does
// not.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultStyleTitle,
                         testing::Values(NameCase{"Default", true}, NameCase{"MyDefault", true},
                                         NameCase{"default", true}, NameCase{"efault", true},
                                         NameCase{"Default 2", true}, NameCase{"DEFAULT", false},
                                         NameCase{"Defaul", false}, NameCase{"", false}));

TEST(DefaultStyleSaving, OnlyDefaultTitlesReachTheSetting)
{
    const QString before = QStringLiteral(",Before,20");
    // A known value goes in first, so the refused store can be seen to leave it in place.
    DefaultStyleSetting::store(before);

    EXPECT_FALSE(StyleEditorRules::storeIfDefaultStyle(u"DEFAULT", QStringLiteral(",Upper,20")));
    EXPECT_EQ(DefaultStyleSetting::load(), before);

    // The title only decides whether to store; the style text itself is what the setting receives.
    EXPECT_TRUE(StyleEditorRules::storeIfDefaultStyle(u"MyDefault", QStringLiteral(",Mine,20")));
    EXPECT_EQ(DefaultStyleSetting::load(), u",Mine,20");
}

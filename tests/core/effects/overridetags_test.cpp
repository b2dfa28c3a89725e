#include "effects/overridetags.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OverrideTags;

namespace {

using Rule = std::function<std::optional<QString>(const QString &)>;

// One table row. Rule returns an optional so that functions giving a plain QString, such as
// setFontSize, fit the same table as those that can answer "no change", such as setItalic.
struct TagCase
{
    const char *name;
    const char *block;
    Rule rule;
    const char *expected; // nullptr: the rule leaves the block (and its field) alone
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within one instantiation.
std::string caseName(const testing::TestParamInfo<TagCase> &info)
{
    return info.param.name;
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

Rule size(const char *s)
{
    // The lambda keeps just the pointer, so the argument has to live until the test runs. String
    // literals do.
    return [s](const QString &b) { return setFontSize(b, text(s)); };
}

Rule font(const char *f)
{
    return [f](const QString &b) { return changeFont(b, text(f)); };
}

// Rows count from the top and columns from the left, both from 0, so align(0, 0) is the top left
// corner.
Rule align(int row, int column)
{
    return [row, column](const QString &b) { return setAlignment(b, row, column); };
}

} // namespace

class TagRule : public testing::TestWithParam<TagCase>
{
};

TEST_P(TagRule, EditsTheBlock)
{
    const std::optional<QString> result = GetParam().rule(text(GetParam().block));
    // A null expected text has to be told apart before text() is called: fromUtf8 would turn it
    // into an empty QString, and an optional holding that is not equal to nullopt. "{}" is
    // different again, a real result with no tags left.
    if (GetParam().expected)
        EXPECT_EQ(result, text(GetParam().expected));
    else
        EXPECT_EQ(result, std::nullopt);
}

// An existing value is replaced up to the next backslash or the closing brace, whatever its
// length: {\fs8} set to 100 becomes {\fs100}. A missing tag goes in just before the closing brace,
// and the other tags keep their text and order. The rotation rows tie setCircleXX to \frx,
// setCircly to \fry and setCircz to \frz.
INSTANTIATE_TEST_SUITE_P(
    ValueTags, TagRule,
    testing::Values(
        TagCase{"SizeIntoEmptyBlock", "{}", size("20"), R"({\fs20})"},
        TagCase{"SizeReplacedUpToNextTag", R"({\fs20\an8})", size("36"), R"({\fs36\an8})"},
        TagCase{"SizeAppendedAtEnd", R"({\an8})", size("36"), R"({\an8\fs36})"},
        TagCase{"LongerValueReplacedWhole", R"({\fs8})", size("100"), R"({\fs100})"},
        TagCase{"FontKeepsClosingBrace", R"({\fnArial})", font("Georgia"), R"({\fnGeorgia})"},
        TagCase{"FontBeforeAnotherTag", R"({\fnArial\fs20})", font("Georgia"),
                R"({\fnGeorgia\fs20})"},
        TagCase{"FontWithChineseName", "{}", font("黑体"), "{\\fn黑体}"},
        TagCase{"BorderWidth", R"({\bord2})",
                [](const QString &b) { return setboderWidth(b, text("1.5")); }, R"({\bord1.5})"},
        TagCase{"ShadowWidthBeforeAnotherTag", R"({\shad2\fs20})",
                [](const QString &b) { return setshadowWidth(b, text("0.5")); },
                R"({\shad0.5\fs20})"},
        TagCase{"RotationReplacedOnlyItsAxis", R"({\frx10\fry20\frz30})",
                [](const QString &b) { return setCircly(b, 5); }, R"({\frx10\fry5\frz30})"},
        TagCase{"NegativeRotationAppended", R"({\i1})",
                [](const QString &b) { return setCircz(b, -45); }, R"({\i1\frz-45})"},
        TagCase{"RotationXAtEnd", R"({\frx10})", [](const QString &b) { return setCircleXX(b, 0); },
                R"({\frx0})"},
        TagCase{"UnknownTagsKept", R"({\blur3\fs20\k50})", size("10"), R"({\blur3\fs10\k50})"}),
    caseName);

// A tag is not taken for a shorter one it begins with.
INSTANTIATE_TEST_SUITE_P(
    LongerTagNames, TagRule,
    testing::Values(
        TagCase{"ScaleXIsNotSize", R"({\fscx120\fs20})", size("36"), R"({\fscx120\fs36})"},
        TagCase{"ScaleAloneIsNotSize", R"({\fscx120})", size("36"), R"({\fscx120\fs36})"},
        TagCase{"SpacingIsNotSize", R"({\fsp2\fscy80})", size("36"), R"({\fsp2\fscy80\fs36})"},
        TagCase{"XBorderIsNotBorder", R"({\xbord3})",
                [](const QString &b) { return setboderWidth(b, text("2")); }, R"({\xbord3\bord2})"},
        TagCase{"AnInsideFontName", R"({\fnFangSong\an8})", align(0, 0), R"({\fnFangSong\an7})"},
        TagCase{"StrongerBlurIsNotSoftEdge", R"({\be10})",
                [](const QString &b) { return setSoft(b, true); }, R"({\be10\be1})"},
        TagCase{"StrongerBlurNotRemoved", R"({\be10})",
                [](const QString &b) { return setSoft(b, false); }, nullptr},
        TagCase{"ShadowIsNotStrikeOut", R"({\shad1\s1})",
                [](const QString &b) { return setStrickout(b, false); }, R"({\shad1})"}),
    caseName);

// Callers pass a colour without its closing ampersand, and the rule adds it. The old value ends at
// its own ampersand, the next backslash or the brace, so {\1c&HFF\fs20} loses just "&HFF".
// setColor treats \c as another name for \1c and edits it under the name it has, whereas \clip
// merely starts with the same letter and makes it append \1c. setborderColor works on \3c and
// setShadowColor on \4c, and neither name has such a short form here.
INSTANTIATE_TEST_SUITE_P(
    Colours, TagRule,
    testing::Values(TagCase{"NineCharacterFormReplaced", R"({\1c&H0000FF&})",
                            [](const QString &b) { return setColor(b, text("&HFFFFFF")); },
                            R"({\1c&HFFFFFF&})"},
                    TagCase{"AppendedWithClosingAmpersand", R"({\i1})",
                            [](const QString &b) { return setShadowColor(b, text("&H000000")); },
                            R"({\i1\4c&H000000&})"},
                    TagCase{"EightDigitsReplacedThroughClosingAmpersand",
                            R"({\3c&H00FFFFFF&\fs20})",
                            [](const QString &b) { return setborderColor(b, text("&H000000")); },
                            R"({\3c&H000000&\fs20})"},
                    TagCase{"ShortValueReplacedThroughClosingAmpersand", R"({\1c&HFF&\fs20})",
                            [](const QString &b) { return setColor(b, text("&H00FF00")); },
                            R"({\1c&H00FF00&\fs20})"},
                    TagCase{"UnclosedValueEndsAtNextTag", R"({\1c&HFF\fs20})",
                            [](const QString &b) { return setColor(b, text("&H00FF00")); },
                            R"({\1c&H00FF00&\fs20})"},
                    TagCase{"UnclosedValueEndsAtBrace", R"({\1c&H0000FF})",
                            [](const QString &b) { return setColor(b, text("&H00FF00")); },
                            R"({\1c&H00FF00&})"},
                    TagCase{"OnlyTheNamedColourTag", R"({\1c&H0000FF&\3c&HFF0000&})",
                            [](const QString &b) { return setborderColor(b, text("&H00FF00")); },
                            R"({\1c&H0000FF&\3c&H00FF00&})"},
                    TagCase{"ShortPrimaryNameIsThePrimary", R"({\i1\c&H0000FF&\fs20})",
                            [](const QString &b) { return setColor(b, text("&H00FF00")); },
                            R"({\i1\c&H00FF00&\fs20})"},
                    TagCase{"ShortPrimaryNameWithoutValue", R"({\c\fs20})",
                            [](const QString &b) { return setColor(b, text("&H00FF00")); },
                            R"({\c&H00FF00&\fs20})"},
                    TagCase{"ClipIsNoColour", R"({\clip(0,0,9,9)})",
                            [](const QString &b) { return setColor(b, text("&H00FF00")); },
                            R"({\clip(0,0,9,9)\1c&H00FF00&})"},
                    TagCase{"ShortPrimaryNameIsNoBorderColour", R"({\c&H0000FF&})",
                            [](const QString &b) { return setborderColor(b, text("&H00FF00")); },
                            R"({\c&H0000FF&\3c&H00FF00&})"}),
    caseName);

// Both coordinates share one \pos tag, so setting one has to supply or keep the other. Without a
// tag the other becomes 50: x 300 on "{}" gives {\pos(300,50)}. With a tag the text of the other
// coordinate stays as typed, spaces included. A missing y is added after a comma, and a missing
// closing parenthesis is put in before the next tag.
INSTANTIATE_TEST_SUITE_P(
    Position, TagRule,
    testing::Values(
        TagCase{"XAppendedWithDefaultY", "{}", [](const QString &b) { return setPosXX(b, 300); },
                R"({\pos(300,50)})"},
        TagCase{"YAppendedWithDefaultX", "{}", [](const QString &b) { return setPosYY(b, 7); },
                R"({\pos(50,7)})"},
        TagCase{"YAfterX", R"({\pos(300,50)})", [](const QString &b) { return setPosYY(b, 200); },
                R"({\pos(300,200)})"},
        TagCase{"XReplacedYKept", R"({\pos(300,200)\fs20})",
                [](const QString &b) { return setPosXX(b, 40); }, R"({\pos(40,200)\fs20})"},
        TagCase{"SpacesKeptAroundOtherCoordinate", R"({\pos( 300 , 200 )})",
                [](const QString &b) { return setPosXX(b, -5); }, R"({\pos(-5, 200 )})"},
        TagCase{"MissingYGetsOne", R"({\pos(300)})",
                [](const QString &b) { return setPosYY(b, 20); }, R"({\pos(300,20)})"},
        TagCase{"UnclosedTagMended", R"({\pos(300,200\fs20})",
                [](const QString &b) { return setPosXX(b, 1); }, R"({\pos(1,200)\fs20})"}),
    caseName);

// Switching on appends the tag with the value 1, and switching off takes the tag out, which can
// leave "{}". When the block is already as asked the rule returns nullopt, so no tag is written
// twice. Bold works the other way round: unchecked writes \b0, checked removes \b0, and a block
// holding \b1 is left alone when checked.
INSTANTIATE_TEST_SUITE_P(
    Switches, TagRule,
    testing::Values(TagCase{"ItalicOnAppends", R"({\fs20})",
                            [](const QString &b) { return setItalic(b, true); }, R"({\fs20\i1})"},
                    TagCase{"ItalicOnTwiceLeavesOne", R"({\i1})",
                            [](const QString &b) { return setItalic(b, true); }, nullptr},
                    TagCase{"ItalicOffRemoves", R"({\i1})",
                            [](const QString &b) { return setItalic(b, false); }, "{}"},
                    TagCase{"UnderlineOffWithoutTag", "{}",
                            [](const QString &b) { return setUnderline(b, false); }, nullptr},
                    TagCase{"UnderlineOn", "{}",
                            [](const QString &b) { return setUnderline(b, true); }, R"({\u1})"},
                    TagCase{"StrikeOutOn", R"({\shad2})",
                            [](const QString &b) { return setStrickout(b, true); },
                            R"({\shad2\s1})"},
                    TagCase{"SoftOffRemovesFourCharacters", R"({\be1\i1})",
                            [](const QString &b) { return setSoft(b, false); }, R"({\i1})"},
                    TagCase{"BoldUncheckedWritesBoldOff", "{}",
                            [](const QString &b) { return setBold(b, false); }, R"({\b0})"},
                    TagCase{"BoldCheckedRemovesBoldOff", R"({\b0})",
                            [](const QString &b) { return setBold(b, true); }, "{}"},
                    TagCase{"BoldCheckedWithoutTag", R"({\b1})",
                            [](const QString &b) { return setBold(b, true); }, nullptr}),
    caseName);

// Inside the grid the digit is 7 + column - 3 * row: row 1, column 2 gives 7 + 2 - 3 = 6. Bottom
// centre, which would be 2, removes the tag instead, or returns nullopt if there is none. A
// position outside the grid, such as row 3 or the -1, -1 of an empty selection, gives 3. An
// existing tag keeps its place in the block, and one without a digit gets it.
INSTANTIATE_TEST_SUITE_P(
    Alignment, TagRule,
    testing::Values(
        TagCase{"TopLeft", "{}", align(0, 0), R"({\an7})"},
        TagCase{"TopCentre", "{}", align(0, 1), R"({\an8})"},
        TagCase{"TopRight", "{}", align(0, 2), R"({\an9})"},
        TagCase{"MiddleLeft", "{}", align(1, 0), R"({\an4})"},
        TagCase{"MiddleCentre", "{}", align(1, 1), R"({\an5})"},
        TagCase{"MiddleRight", "{}", align(1, 2), R"({\an6})"},
        TagCase{"BottomLeft", "{}", align(2, 0), R"({\an1})"},
        TagCase{"BottomRight", "{}", align(2, 2), R"({\an3})"},
        TagCase{"OutsideGridIsBottomRight", R"({\an8})", align(3, 0), R"({\an3})"},
        TagCase{"NoSelectionIsBottomRight", "{}", align(-1, -1), R"({\an3})"},
        TagCase{"DigitReplacedInPlace", R"({\an8\fs20})", align(1, 0), R"({\an4\fs20})"},
        TagCase{"BottomCentreRemoves", R"({\fs20\an8\i1})", align(2, 1), R"({\fs20\i1})"},
        TagCase{"BottomCentreWithoutTag", "{}", align(2, 1), nullptr},
        TagCase{"DigitlessTagGetsDigit", R"({\an})", align(0, 1), R"({\an8})"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(Clearing, TagRule,
                         testing::Values(TagCase{"GivesEmptyBlock", R"({\fs20\i1})",
                                                 [](const QString &) { return clearEffectLine(); },
                                                 "{}"}),
                         caseName);

TEST(TagRuleSequence, ControlsAppendInTheOrderUsed)
{
    QString block = QStringLiteral("{}");
    block = setFontSize(block, QStringLiteral("20"));
    // setItalic returns an optional, empty if \i1 is already there. Dereferencing is valid here
    // because the block holds only a size so far.
    block = *setItalic(block, true);
    block = setPosXX(block, 300);
    // The call before wrote \pos(300,50) with the default y. This one finds that tag and changes
    // 50 to 200, so one tag remains.
    block = setPosYY(block, 200);
    // The size is changed where it stands, so \fs stays first although it was set last.
    block = setFontSize(block, QStringLiteral("24"));
    EXPECT_EQ(block, uR"({\fs24\i1\pos(300,200)})");
}

// One colour lookup; the tag is named without its backslash.
struct ColourReadCase
{
    const char *block;
    const char *tag;
    const char *colour; // nullptr: the well keeps its colour
};

class ColourOfBlock : public testing::TestWithParam<ColourReadCase>
{
};

TEST_P(ColourOfBlock, ReadsTagText)
{
    const std::optional<QString> colour = colourOf(text(GetParam().block), text(GetParam().tag));
    if (GetParam().colour)
        EXPECT_EQ(colour, text(GetParam().colour));
    else
        EXPECT_EQ(colour, std::nullopt);
}

// The colour comes back without its closing ampersand, the same form the setters take. A tag with
// no value, or with nothing between two ampersands, gives nullopt. The name has to follow a
// backslash, so the "1c" inside the font name A1c does not match. Asking for 1c also finds \c,
// even behind a \clip, but asking for 3c does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourOfBlock,
    testing::Values(ColourReadCase{R"({\1c&H0000FF&\3c&HFF0000&})", "1c", "&H0000FF"},
                    ColourReadCase{R"({\1c&H0000FF&\3c&HFF0000&})", "3c", "&HFF0000"},
                    ColourReadCase{R"({\1c&H0000FF&\3c&HFF0000&})", "4c", nullptr},
                    ColourReadCase{R"({\1c&H00FFFFFF&})", "1c", "&H00FFFFFF"},
                    ColourReadCase{R"({\1c&HFF\fs20})", "1c", "&HFF"},
                    ColourReadCase{R"({\1c&&})", "1c", nullptr},
                    ColourReadCase{R"({\1c})", "1c", nullptr},
                    ColourReadCase{R"({\fnA1c&H00FF00&})", "1c", nullptr},
                    ColourReadCase{R"({\c&H00FF00&})", "1c", "&H00FF00"},
                    ColourReadCase{R"({\clip(1,2,3,4)\c&H00FF00&})", "1c", "&H00FF00"},
                    ColourReadCase{R"({\c&H00FF00&})", "3c", nullptr}));

// A step that would pass zero stops there, as 0.5 - 1.0 gives 0.0. From zero itself a step down
// gives nullopt, so a caller can tell "nothing to change" from a new width of 0.
TEST(WidthStepper, StepsUpFromZeroButNeverBelowIt)
{
    EXPECT_EQ(stepWidth(0.0, 0.5), 0.5);
    EXPECT_EQ(stepWidth(0.0, -0.5), std::nullopt);
    EXPECT_EQ(stepWidth(1.0, 0.5), 1.5);
    EXPECT_EQ(stepWidth(1.0, -1.0), 0.0);
    EXPECT_EQ(stepWidth(0.5, -1.0), 0.0);
}

TEST(WidthStepper, WidthsShowWithoutNoise)
{
    EXPECT_EQ(widthText(2.0), u"2");
    EXPECT_EQ(widthText(1.5), u"1.5");
    // In double arithmetic this sum is 1.2000000000000002, so the text has to be rounded.
    EXPECT_EQ(widthText(1.0 + 0.1 + 0.1), u"1.2");
    EXPECT_EQ(widthText(1.0 - 0.1 * 10), u"0");
    // Negative zero must not show a minus sign, while a real negative value keeps it.
    EXPECT_EQ(widthText(-0.0), u"0");
    EXPECT_EQ(widthText(-0.5), u"-0.5");
}

TEST(SwitchForStyle, WritesWhatDiffersFromTheStyleAndKeepsTagsInPlace)
{
    const struct
    {
        const char *block;
        const char *name;
        bool on;
        bool styleOn;
        const char *result; // nullptr: nothing to do
    } cases[] = {
        {"{}", "\\b", true, false, "{\\b1}"},
        {"{}", "\\b", false, false, nullptr},
        {"{\\b1}", "\\b", false, false, "{}"},
        {"{\\fs9\\b0\\i1}", "\\b", true, false, "{\\fs9\\b1\\i1}"},
        {"{\\b700}", "\\b", true, false, nullptr},
        {"{}", "\\i", false, true, "{\\i0}"},
        {"{\\i0\\u1}", "\\i", true, true, "{\\u1}"},
        {"{\\bord2}", "\\b", true, false, "{\\bord2\\b1}"},
        {"{\\shad1}", "\\s", true, false, "{\\shad1\\s1}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.block) + " " + c.name + (c.on ? " on" : " off"));
        const std::optional<QString> result =
            setSwitch(QString::fromUtf8(c.block), QString::fromUtf8(c.name), c.on, c.styleOn);
        if (c.result)
            EXPECT_EQ(result, QString::fromUtf8(c.result));
        else
            EXPECT_EQ(result, std::nullopt);
    }
}

TEST(BlockValues, AreReadFromTheirTags)
{
    const QString block = uR"({\an8\bord2\fs16\fsp3\pos(192.5, 180)\frz-30\fnNoto Sans\b700})"_qs;
    EXPECT_EQ(valueOf(block, u"\\an"), u"8");
    EXPECT_EQ(valueOf(block, u"\\bord"), u"2");
    EXPECT_EQ(valueOf(block, u"\\fs"), u"16");
    EXPECT_EQ(valueOf(block, u"\\frz"), u"-30");
    EXPECT_EQ(valueOf(block, u"\\fn"), u"Noto Sans");
    EXPECT_EQ(valueOf(block, u"\\b"), u"700");
    EXPECT_EQ(valueOf(block, u"\\shad"), std::nullopt);
    EXPECT_EQ(valueOf(block, u"\\fr"), std::nullopt) << "\\frz is not \\fr";
    EXPECT_EQ(posOf(block), QPointF(192.5, 180));
    EXPECT_EQ(posOf(u"{\\pos(1)}"_qs), std::nullopt);
    EXPECT_EQ(posOf(u"{}"_qs), std::nullopt);
    EXPECT_TRUE(holdsSoftEdge(u"{\\be1}"_qs));
    EXPECT_FALSE(holdsSoftEdge(u"{\\be10}"_qs));
}

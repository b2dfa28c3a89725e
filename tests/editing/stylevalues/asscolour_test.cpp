/*
 * Converts between QColor and the hexadecimal colour text of ASS subtitles, in both directions.
 * The digits are in blue, green, red order, the reverse of QColor's arguments. Form::Tag text
 * starts with "&H"; Form::Style text is written without a prefix but may be read with "&H" and an
 * alpha pair, which the reader drops. The writer ignores opacity and the reader returns opaque
 * colours, so alpha travels separately, through ToHex and getIntValueByHex.
 */
#include "stylevalues/asscolour.h"

#include <gtest/gtest.h>

#include <ostream>

using AssColour::Form;

// ToHex

struct ByteToHex
{
    // An int and not a byte, so that values outside 0 to 255 can be tested.
    int n;
    const char *hex;
    friend std::ostream &operator<<(std::ostream &out, const ByteToHex &c) { return out << c.n; }
};

class ToHex : public testing::TestWithParam<ByteToHex>
{
};

TEST_P(ToHex, WritesTwoUpperCaseDigits)
{
    EXPECT_EQ(AssColour::ToHex(GetParam().n), QLatin1String(GetParam().hex));
}

// 148 is 9 * 16 + 4, which gives "94"; 3 shows that a single digit is padded to two.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToHex,
    testing::Values(ByteToHex{0, "00"}, ByteToHex{3, "03"}, ByteToHex{10, "0A"},
                    ByteToHex{15, "0F"}, ByteToHex{16, "10"}, ByteToHex{148, "94"},
                    ByteToHex{171, "AB"}, ByteToHex{255, "FF"},
                    // Alpha numbers typed by the user are clamped, not wrapped.
                    ByteToHex{-1, "00"}, ByteToHex{-300, "00"}, ByteToHex{256, "FF"},
                    ByteToHex{4096, "FF"}));

// changeUIColorToRGB

struct ColourToText
{
    const char *what;
    QColor colour;
    // Six digits without a prefix; the tag test puts "&H" in front of the same text.
    const char *styleText;
    friend std::ostream &operator<<(std::ostream &out, const ColourToText &c)
    {
        return out << c.what;
    }
};

class ColourWriting : public testing::TestWithParam<ColourToText>
{
};

TEST_P(ColourWriting, StyleFormHasNoPrefix)
{
    EXPECT_EQ(AssColour::changeUIColorToRGB(GetParam().colour, Form::Style),
              QLatin1String(GetParam().styleText));
}

TEST_P(ColourWriting, TagFormHasThePrefix)
{
    EXPECT_EQ(AssColour::changeUIColorToRGB(GetParam().colour, Form::Tag),
              QLatin1String("&H") + QLatin1String(GetParam().styleText));
}

// Fractions are cut, not rounded: 0.5 * 255 is 127.5 and gives 127, or 7F, and 0.999 * 255 is
// 254.7 and gives 254, or FE. QColor(1, 2, 3) becomes "030201", which shows the reversed order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourWriting,
    testing::Values(
        ColourToText{"red is written last", QColor::fromRgbF(1, 0, 0), "0000FF"},
        ColourToText{"blue is written first", QColor::fromRgbF(0, 0, 1), "FF0000"},
        ColourToText{"green", QColor(0, 128, 0), "008000"},
        ColourToText{"distinct bytes", QColor(1, 2, 3), "030201"},
        ColourToText{"half truncates", QColor::fromRgbF(0.5f, 0.5f, 0.5f), "7F7F7F"},
        ColourToText{"nearly one truncates", QColor::fromRgbF(0.999f, 0.999f, 0.999f), "FEFEFE"},
        ColourToText{"opacity is ignored", QColor::fromRgbF(1, 1, 1, 0.5f), "FFFFFF"},
        ColourToText{"other specs are read as RGB", QColor::fromHsv(240, 255, 255), "FF0000"}));

// Truncation must not cost a byte: every byte survives a write and a read.
TEST(ColourCodec, EveryByteRoundTripsThroughBothForms)
{
    for (int byte = 0; byte < 256; ++byte) {
        // The channels follow three different formulas, so mixing up two of them would show. For
        // byte 16 the colour is (16, 239, 8), written as "08EF10".
        const QColor colour(byte, 255 - byte, byte / 2);
        // The writer leaves out the prefix and the alpha pair, which the style reader expects to
        // skip; without them here the test would cover only bare digits.
        const QString styleText =
            QStringLiteral("&H00") + AssColour::changeUIColorToRGB(colour, Form::Style);
        const QString tagText = AssColour::changeUIColorToRGB(colour, Form::Tag);
        EXPECT_EQ(AssColour::colorWithHexString(styleText, Form::Style), colour) << byte;
        EXPECT_EQ(AssColour::colorWithHexString(tagText, Form::Tag), colour) << byte;
    }
}

// colorWithHexString

struct TextToColour
{
    const char *text;
    // Decides how much is skipped before the blue pair: "&H" and two alpha digits for a style,
    // "&H" alone for a tag.
    Form form;
    QColor colour;
    friend std::ostream &operator<<(std::ostream &out, const TextToColour &c)
    {
        return out << '"' << c.text << (c.form == Form::Style ? "\" style" : "\" tag");
    }
};

class ColourReading : public testing::TestWithParam<TextToColour>
{
};

TEST_P(ColourReading, GivesAnOpaqueColour)
{
    const QColor colour =
        AssColour::colorWithHexString(QString::fromUtf8(GetParam().text), GetParam().form);
    EXPECT_EQ(colour, GetParam().colour);
    EXPECT_EQ(colour.alpha(), 255);
}

// After trimming and dropping the prefix, the text is read in pairs, and digits beyond the third
// pair are ignored. "&H00F!7G1234" leaves "F!", "7G" and "12": a pair stops at its first bad
// character, so blue is 15, green 7 and red 0x12. A missing pair counts as 0, so "&H00F" is only a
// faint blue. Text without a prefix, such as "563412", keeps all six digits.
INSTANTIATE_TEST_SUITE_P(
    StyleForm, ColourReading,
    testing::Values(
        TextToColour{"&H03FFFFFF", Form::Style, Qt::white},
        TextToColour{"&H94000000", Form::Style, Qt::black},
        TextToColour{"&H000000FF", Form::Style, QColor(255, 0, 0)},
        TextToColour{"&HFFFF0000", Form::Style, QColor(0, 0, 255)},
        TextToColour{" \t&h00ff8000\r\n", Form::Style, QColor(0, 128, 255)},
        TextToColour{"&H00FFFFFF00", Form::Style, Qt::white},
        TextToColour{"FFFFFF", Form::Style, Qt::white},
        TextToColour{"563412", Form::Style, QColor(0x12, 0x34, 0x56)},
        // Six digits only: the alpha pair is dropped with the prefix and red is missing.
        TextToColour{"&HFFFFFF", Form::Style, QColor(0, 255, 255)},
        TextToColour{"&H00F", Form::Style, QColor(0, 0, 15)},
        TextToColour{"&H00F!7G1234", Form::Style, QColor(0x12, 7, 15)},
        TextToColour{"&H0", Form::Style, Qt::black}, TextToColour{"&", Form::Style, Qt::black},
        TextToColour{"", Form::Style, Qt::black}));

// In "&HFF0000&" the closing ampersand comes after the third pair and is ignored.
INSTANTIATE_TEST_SUITE_P(
    TagForm, ColourReading,
    testing::Values(TextToColour{"&H0000FF", Form::Tag, QColor(255, 0, 0)},
                    TextToColour{"&HFF0000&", Form::Tag, QColor(0, 0, 255)},
                    TextToColour{"&hff8000", Form::Tag, QColor(0, 128, 255)},
                    TextToColour{"FFFFFF", Form::Tag, Qt::white},
                    // A style-form text read as a tag takes the alpha pair for blue.
                    TextToColour{"&H00FF0000", Form::Tag, QColor(0, 0xFF, 0)},
                    TextToColour{"&H", Form::Tag, Qt::black}));

// getIntValueByHex

struct HexToDecimal
{
    const char *hex;
    // Text, not a number, because getIntValueByHex returns a string.
    const char *decimal;
    friend std::ostream &operator<<(std::ostream &out, const HexToDecimal &c)
    {
        return out << '"' << c.hex << '"';
    }
};

class HexNumberReading : public testing::TestWithParam<HexToDecimal>
{
};

TEST_P(HexNumberReading, GivesDecimalText)
{
    EXPECT_EQ(AssColour::getIntValueByHex(QString::fromUtf8(GetParam().hex)),
              QLatin1String(GetParam().decimal));
}

// Reading skips leading blanks and an "0x", then stops at the first character that is not a hex
// digit: "F!" gives 15 and "G1" gives 0. A number too large for 64 bits stays at the largest
// unsigned value, 2^64 - 1, and does not wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexNumberReading,
    testing::Values(HexToDecimal{"03", "3"}, HexToDecimal{"94", "148"}, HexToDecimal{"FF", "255"},
                    HexToDecimal{"ff", "255"}, HexToDecimal{"00", "0"}, HexToDecimal{" 1A", "26"},
                    HexToDecimal{"F!", "15"}, HexToDecimal{"G1", "0"}, HexToDecimal{"0x1F", "31"},
                    HexToDecimal{"0xG", "0"}, HexToDecimal{"-1", "0"},
                    HexToDecimal{"FFFFFFFFFFFFFFFFFFFF", "18446744073709551615"}));

TEST(HexNumberReading, EmptyTextGivesNoValue)
{
    // isNull is stricter than isEmpty; it tells "no value" apart from the "0" that unreadable text
    // gives.
    EXPECT_TRUE(AssColour::getIntValueByHex(QString()).isNull());
    EXPECT_TRUE(AssColour::getIntValueByHex(QStringLiteral("")).isNull());
}

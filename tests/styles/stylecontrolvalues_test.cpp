/*
 * Checks how a style's comma-separated value text becomes the values of editing controls and turns
 * back into text. The round-trip tables change one piece of the built-in default text, fill a
 * StyleControlValues with fromValueText and compare what toValueText writes with the default text
 * carrying the expected piece. The tests of partial fills start from sentinel values instead,
 * which tells a control the fill skipped from one it set. Further tables cover the alignment cell
 * and the alpha fields, and the last test sends the style rows of whole scripts through the same
 * round trip.
 */
#include "model/styleentry.h"
#include "styles/qtprinters.h"
#include "styles/stylecontrolvalues.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The built-in default value with piece |piece| (1 = Fontname ... 22 = Encoding)
// replaced by |text|.
QString defaultWithPiece(int piece, const QString &text)
{
    // The value starts with a comma, so piece 0 is empty and the fields count from 1. split()
    // keeps empty pieces, which holds that numbering steady. |piece| must lie within the list, and
    // a comma in |text| would shift the fields after it.
    QStringList pieces = builtInDefaultStyleValue().split(QLatin1Char(','));
    pieces[piece] = text;
    return pieces.join(QLatin1Char(','));
}

QString savedAfterFilling(const QString &valueText)
{
    // A new object for each call, so no value from an earlier fill can stand in for one that this
    // fill skips.
    StyleControlValues controls;
    controls.fromValueText(valueText);
    return controls.toValueText();
}

// Controls that differ from what any fill in these tests gives, to see which a
// fill leaves alone.
StyleControlValues sentinelControls()
{
    StyleControlValues c;
    c.fontName = QStringLiteral("Sentinel");
    c.fontSize = QStringLiteral("99");
    c.primaryColour = QColor(1, 2, 3);
    c.primaryAlpha = QStringLiteral("77");
    c.secondaryColour = QColor(4, 5, 6);
    c.outlineColour = QColor(7, 8, 9);
    c.outlineAlpha = QStringLiteral("78");
    c.backColour = QColor(10, 11, 12);
    c.backAlpha = QStringLiteral("79");
    // The built-in default gives false here and border item 0 below, so both are set the other
    // way.
    c.italic = true;
    c.scaleX = c.scaleY = c.spacing = c.angle = QStringLiteral("s");
    c.borderStyleItem = 1;
    c.outline = c.shadow = QStringLiteral("s");
    c.alignment = {1, 1};
    c.marginL = c.marginR = c.marginV = QStringLiteral("s");
    return c;
}

} // namespace

TEST(StyleValueFilling, BuiltInDefaultFillsEveryControl)
{
    StyleControlValues c = sentinelControls();
    c.fromValueText(builtInDefaultStyleValue());

    EXPECT_EQ(c.fontName, u"微软雅黑 Bold");
    EXPECT_EQ(c.fontSize, u"27");
    EXPECT_EQ(c.primaryColour, QColor(Qt::white));
    EXPECT_EQ(c.primaryAlpha, u"3");
    EXPECT_EQ(c.secondaryColour, QColor(Qt::black));
    EXPECT_EQ(c.outlineColour, QColor(Qt::black));
    EXPECT_EQ(c.outlineAlpha, u"0");
    EXPECT_EQ(c.backColour, QColor(Qt::black));
    // Alpha is hexadecimal in the text but decimal in the control: 148 is the pair 94.
    EXPECT_EQ(c.backAlpha, u"148");
    EXPECT_TRUE(c.bold);
    EXPECT_FALSE(c.italic);
    EXPECT_FALSE(c.underline);
    EXPECT_FALSE(c.strikeOut);
    EXPECT_EQ(c.scaleX, u"100");
    EXPECT_EQ(c.scaleY, u"100");
    EXPECT_EQ(c.spacing, u"0");
    EXPECT_EQ(c.angle, u"0");
    EXPECT_EQ(c.borderStyleItem, 0);
    EXPECT_EQ(c.outline, u"1");
    EXPECT_EQ(c.shadow, u"2");
    // The outer parentheses stop the macro from taking the comma in the braces as an argument
    // separator. Cell {2, 1} is key 2.
    EXPECT_EQ(c.alignment, (AlignmentCell{2, 1}));
    EXPECT_EQ(c.marginL, u"21");
    EXPECT_EQ(c.marginR, u"23");
    EXPECT_EQ(c.marginV, u"15");
}

TEST(StyleValueFilling, BuiltInDefaultSavesByteForByte)
{
    EXPECT_EQ(savedAfterFilling(builtInDefaultStyleValue()), builtInDefaultStyleValue());
    // The ready-made default controls must agree with a fill from the default text, since other
    // tests take them as their starting point.
    EXPECT_EQ(StyleControlValues::builtInDefault().toValueText(), builtInDefaultStyleValue());
}

// Saving normalises what the controls cannot hold; everything else survives.

struct PieceRoundTrip
{
    const char *what;
    int piece;
    const char *read;
    const char *written;
    // GoogleTest prints a parameter through this operator, so a failure names the case instead of
    // dumping the bytes of the struct.
    friend std::ostream &operator<<(std::ostream &out, const PieceRoundTrip &c)
    {
        return out << c.what;
    }
};

class StyleValueRoundTrip : public testing::TestWithParam<PieceRoundTrip>
{
};

TEST_P(StyleValueRoundTrip, WritesThePieceBack)
{
    const PieceRoundTrip &c = GetParam();
    // Both sides are complete value texts, so a piece that disturbs one of its neighbours fails
    // the case too.
    EXPECT_EQ(savedAfterFilling(defaultWithPiece(c.piece, QString::fromUtf8(c.read))),
              defaultWithPiece(c.piece, QString::fromUtf8(c.written)));
}

// These fields pass through as plain text: blanks are not trimmed, numbers are not parsed and an
// empty field gets no default.
INSTANTIATE_TEST_SUITE_P(Texts, StyleValueRoundTrip,
                         testing::Values(PieceRoundTrip{"font name kept as typed", 1,
                                                        " Arial  Black ", " Arial  Black "},
                                         PieceRoundTrip{"size not checked", 2, "abc", "abc"},
                                         PieceRoundTrip{"empty scale stays empty", 11, "", ""},
                                         PieceRoundTrip{"decimal spacing", 13, "1.5", "1.5"},
                                         PieceRoundTrip{"negative angle", 14, "-12.25", "-12.25"},
                                         PieceRoundTrip{"margin with blanks", 21, " 7 ", " 7 "}));

// After "&H" the digits are read in pairs: alpha, blue, green, red. A missing or unreadable pair
// counts as 00, so &HFFFFFF gives alpha, blue and green FF and red 00, and is written with all
// eight digits. The secondary colour has no alpha control, so its pair is written as 00.
INSTANTIATE_TEST_SUITE_P(
    Colours, StyleValueRoundTrip,
    testing::Values(PieceRoundTrip{"lower-case digits", 3, "&h80ab12cd", "&H80AB12CD"},
                    PieceRoundTrip{"secondary alpha dropped", 4, "&HFF00FF00", "&H0000FF00"},
                    PieceRoundTrip{"outline alpha kept", 5, "&H7F123456", "&H7F123456"},
                    PieceRoundTrip{"back alpha kept", 6, "&HFF000000", "&HFF000000"},
                    PieceRoundTrip{"unreadable alpha", 3, "&HZZ123456", "&H00123456"},
                    PieceRoundTrip{"six digits lose red", 3, "&HFFFFFF", "&HFFFFFF00"},
                    PieceRoundTrip{"four characters", 5, "&H03", "&H03000000"}));

// A flag is off only when its text is exactly "0". Anything else, even an empty text or " 0",
// counts as on and is written as -1.
INSTANTIATE_TEST_SUITE_P(
    Flags, StyleValueRoundTrip,
    testing::Values(PieceRoundTrip{"bold -1", 7, "-1", "-1"},
                    PieceRoundTrip{"bold 1", 7, "1", "-1"},
                    PieceRoundTrip{"bold text", 7, "yes", "-1"},
                    PieceRoundTrip{"bold empty", 7, "", "-1"},
                    PieceRoundTrip{"bold 0", 7, "0", "0"}, PieceRoundTrip{"italic 1", 8, "1", "-1"},
                    PieceRoundTrip{"underline -1", 9, "-1", "-1"},
                    PieceRoundTrip{"strike-out 0 with blank", 10, " 0", "-1"}));

// Choices match on the exact text. A border style other than "1" selects item 0, and an unknown
// alignment selects the cell of key 9, so " 2" comes back as 9 and not 2.
INSTANTIATE_TEST_SUITE_P(Choices, StyleValueRoundTrip,
                         testing::Values(PieceRoundTrip{"border style 1", 15, "1", "1"},
                                         PieceRoundTrip{"border style 3", 15, "3", "0"},
                                         PieceRoundTrip{"border style 1 with blank", 15, " 1", "0"},
                                         PieceRoundTrip{"alignment 5", 18, "5", "5"},
                                         PieceRoundTrip{"alignment 9", 18, "9", "9"},
                                         PieceRoundTrip{"alignment 10", 18, "10", "9"},
                                         PieceRoundTrip{"alignment with blank", 18, " 2", "9"},
                                         PieceRoundTrip{"encoding", 22, "134", "0"}));

// Alignment matrix

struct KeypadCell
{
    const char *field;
    AlignmentCell cell;
    friend std::ostream &operator<<(std::ostream &out, const KeypadCell &c)
    {
        return out << '"' << c.field << '"';
    }
};

class AlignmentMatrix : public testing::TestWithParam<KeypadCell>
{
};

TEST_P(AlignmentMatrix, FieldSelectsCell)
{
    EXPECT_EQ(AlignmentCell::fromField(QString::fromUtf8(GetParam().field)), GetParam().cell);
}

// Cells are {row, column} with row 0 at the top, laid out like a numeric keypad: 7 8 9, then 4 5
// 6, then 1 2 3. The last three cases show that unknown texts fall back to the cell of key 9.
INSTANTIATE_TEST_SUITE_P(Keypad, AlignmentMatrix,
                         testing::Values(KeypadCell{"7", {0, 0}}, KeypadCell{"8", {0, 1}},
                                         KeypadCell{"9", {0, 2}}, KeypadCell{"4", {1, 0}},
                                         KeypadCell{"5", {1, 1}}, KeypadCell{"6", {1, 2}},
                                         KeypadCell{"1", {2, 0}}, KeypadCell{"2", {2, 1}},
                                         KeypadCell{"3", {2, 2}}, KeypadCell{"0", {0, 2}},
                                         KeypadCell{"", {0, 2}}, KeypadCell{"02", {0, 2}}));

// The table above runs as Keypad/AlignmentMatrix, so this plain test can share the name without
// joining that suite.
TEST(AlignmentMatrix, EveryKeyIsWrittenBackFromItsCell)
{
    for (int key = 1; key <= 9; ++key)
        EXPECT_EQ(AlignmentCell::fromField(QString::number(key)).toField(), QString::number(key));
}

TEST(AlignmentMatrix, NoSelectionWritesThree)
{
    // The fallbacks differ by direction: an unknown text is read as the cell of key 9, while a
    // cell outside the matrix is written as 3.
    EXPECT_EQ((AlignmentCell{-1, -1}).toField(), u"3");
    EXPECT_EQ((AlignmentCell{3, 0}).toField(), u"3");
}

// Alpha fields hold whatever was typed; saving reads their leading integer.

struct AlphaSaving
{
    const char *typed;
    const char *pair;
    friend std::ostream &operator<<(std::ostream &out, const AlphaSaving &c)
    {
        return out << '"' << c.typed << '"';
    }
};

class AlphaFieldSaving : public testing::TestWithParam<AlphaSaving>
{
};

TEST_P(AlphaFieldSaving, WritesTheClampedPair)
{
    StyleControlValues c = StyleControlValues::builtInDefault();
    c.primaryAlpha = c.outlineAlpha = c.backAlpha = QString::fromUtf8(GetParam().typed);
    const QString pair = QLatin1String(GetParam().pair);
    QStringList expected = builtInDefaultStyleValue().split(QLatin1Char(','));
    // Only the alpha pair varies: the default's primary colour is white, its outline and back
    // colours are black. Piece 4 stays as it was, because the secondary colour takes no alpha from
    // these fields.
    expected[3] = QStringLiteral("&H") + pair + QStringLiteral("FFFFFF");
    expected[5] = expected[6] = QStringLiteral("&H") + pair + QStringLiteral("000000");
    EXPECT_EQ(c.toValueText(), expected.join(QLatin1Char(',')));
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit: "12abc" is 12, written 0C. No digits at all gives 00. Results are clamped to 0 to 255,
// including a number too large for a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaFieldSaving,
                         testing::Values(AlphaSaving{"148", "94"}, AlphaSaving{" 7", "07"},
                                         AlphaSaving{"12abc", "0C"}, AlphaSaving{"", "00"},
                                         AlphaSaving{"abc", "00"}, AlphaSaving{"+255", "FF"},
                                         AlphaSaving{"300", "FF"}, AlphaSaving{"-5", "00"},
                                         AlphaSaving{"99999999999999", "FF"}));

TEST(StyleValueSaving, SecondaryColourIgnoresOpacityAndAlwaysHasAlphaZero)
{
    StyleControlValues c = StyleControlValues::builtInDefault();
    // Pure blue lands in the pair right after alpha, hence FF0000, and the quarter opacity must
    // leave no trace.
    c.secondaryColour = QColor::fromRgbF(0, 0, 1, 0.25f);
    EXPECT_EQ(c.toValueText(), defaultWithPiece(4, QStringLiteral("&H00FF0000")));
}

// Texts the fill cannot use leave the controls they would fill as they were.

TEST(StyleValueFilling, PlaceholderChangesNothing)
{
    StyleControlValues c = sentinelControls();
    // With no comma there is only piece 0, which belongs to no control.
    c.fromValueText(QStringLiteral("df"));
    EXPECT_EQ(c, sentinelControls());
    c.fromValueText(QString());
    EXPECT_EQ(c, sentinelControls());
}

TEST(StyleValueFilling, ShortValueFillsOnlyTheFieldsItHas)
{
    StyleControlValues c = sentinelControls();
    // Four pieces: the empty first one, then name, size and primary colour. FF is the blue pair,
    // hence QColor(0, 0, 255), and alpha 00 becomes "0" without padding.
    c.fromValueText(QStringLiteral(",Arial,30,&H00FF0000"));

    StyleControlValues expected = sentinelControls();
    expected.fontName = QStringLiteral("Arial");
    expected.fontSize = QStringLiteral("30");
    expected.primaryColour = QColor(0, 0, 255);
    expected.primaryAlpha = QStringLiteral("0");
    EXPECT_EQ(c, expected);
}

TEST(StyleValueFilling, ShortColourPieceLeavesColourAndAlpha)
{
    StyleControlValues c = sentinelControls();
    QStringList pieces = builtInDefaultStyleValue().split(QLatin1Char(','));
    // Three characters are one too few for an alpha pair; the four of "&H03" are already enough to
    // fill from. Piece 6 stays usable, so the back colour must still be filled.
    pieces[3] = pieces[4] = pieces[5] = QStringLiteral("&H0");
    c.fromValueText(pieces.join(QLatin1Char(',')));

    StyleControlValues expected = StyleControlValues::builtInDefault();
    expected.primaryColour = sentinelControls().primaryColour;
    expected.primaryAlpha = sentinelControls().primaryAlpha;
    expected.secondaryColour = sentinelControls().secondaryColour;
    expected.outlineColour = sentinelControls().outlineColour;
    expected.outlineAlpha = sentinelControls().outlineAlpha;
    EXPECT_EQ(c, expected);
}

TEST(StyleValueFilling, FieldsAfterEncodingAreDropped)
{
    // The default ends at piece 22, so the two added pieces have no control to go to.
    EXPECT_EQ(savedAfterFilling(builtInDefaultStyleValue() + QStringLiteral(",extra,fields")),
              builtInDefaultStyleValue());
}

// Style rows of real scripts: a save after a fill keeps every text field and every
// colour byte, drops only the secondary alpha and the encoding, and a second pass
// changes nothing more.
TEST(StyleValueRoundTrip, RealScriptStylesKeepTheirValues)
{
    const QStringList scripts{
        QStringLiteral("ass/csf_zh_en_blade_runner_bilingual_4styles_utf8bom.ass"),
        QStringLiteral("ass/xyvsfilter_zh_air_fansub_14styles_karaoke_utf8bom_crlf.ass"),
        QStringLiteral("ass/xyvsfilter_zh_15styles_utf8bom_crlf.ass"),
        QStringLiteral("ass/xyvsfilter_karaoke_effect_16styles_utf8bom_crlf.ass"),
    };
    // The capture starts at the comma after the style name, which gives the same piece numbers as
    // the default text. The lazy match leaves the CR of a CR LF line end outside the capture,
    // where it would otherwise stick to the last field.
    const QRegularExpression styleRow(QStringLiteral("^Style: *[^,]*(,.*?)\\r?$"),
                                      QRegularExpression::MultilineOption);
    int checked = 0;
    for (const QString &script : scripts) {
        const QString text = QString::fromUtf8(readFileBytes(corpusPath(script)));
        for (const auto &match : styleRow.globalMatch(text)) {
            const QString value = match.captured(1);
            QStringList expected = value.split(QLatin1Char(','));
            // Piece 0 plus 22 fields. This has to stop the test, because the lines below index up
            // to piece 22.
            ASSERT_EQ(expected.size(), 23) << qPrintable(value);
            for (int piece : {3, 4, 5, 6})
                expected[piece] = expected[piece].toUpper();
            // Characters 2 and 3 are the alpha pair after "&H".
            expected[4].replace(2, 2, QStringLiteral("00"));
            for (int piece = 7; piece <= 10; ++piece)
                expected[piece] =
                    expected[piece] == u"0" ? QStringLiteral("0") : QStringLiteral("-1");
            // Border style and alignment are expected unchanged, so a row with a value the
            // controls cannot hold, such as border style 3, would fail here.
            expected[22] = QStringLiteral("0");

            const QString saved = savedAfterFilling(value);
            EXPECT_EQ(saved, expected.join(QLatin1Char(','))) << qPrintable(script);
            EXPECT_EQ(savedAfterFilling(saved), saved);
            ++checked;
        }
    }
    // Without this floor the test would pass with nothing checked if the scripts could not be read
    // or the pattern stopped matching.
    EXPECT_GE(checked, 40);
}

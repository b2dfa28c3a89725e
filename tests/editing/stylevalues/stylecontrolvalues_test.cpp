/*
 * Moves a style between its comma-separated text and the values of the style editor's controls,
 * and checks that nothing is lost on the way. fromValueText fills the controls from a text, a test
 * may change one, and toValueText writes them back. Given the text that was read, the save keeps
 * the pieces whose controls were not changed; without it the fields come from the controls. The
 * text starts with a comma, so after a split piece 0 is empty and the fields are pieces 1 to 22.
 * AlignmentCell and the alpha fields have tests of their own.
 */
#include "model/styleentry.h"
#include "stylevalues/stylecontrolvalues.h"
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
    QStringList pieces = builtInDefaultStyleValue().split(QLatin1Char(','));
    // The index must lie within the pieces, and the text must hold no comma, or the pieces after
    // it would shift.
    pieces[piece] = text;
    return pieces.join(QLatin1Char(','));
}

// What a save right after filling the controls from |valueText| writes.
QString savedAfterFilling(const QString &valueText)
{
    StyleControlValues controls;
    controls.fromValueText(valueText);
    // The same text is passed again so that toValueText can tell which pieces are unchanged.
    return controls.toValueText(valueText);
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
    // italic, borderStyleItem and alignment are set to other values than the built-in default has,
    // so a fill that skipped them would be noticed.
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
    // Starting from the sentinels shows that the values below come from the fill and were not
    // there before.
    StyleControlValues c = sentinelControls();
    c.fromValueText(builtInDefaultStyleValue());

    EXPECT_EQ(c.fontName, u"微软雅黑 Bold");
    EXPECT_EQ(c.fontSize, u"27");
    EXPECT_EQ(c.primaryColour, QColor(Qt::white));
    EXPECT_EQ(c.primaryAlpha, u"3");
    EXPECT_EQ(c.secondaryColour, QColor(Qt::black));
    // The controls show alpha in decimal: the hex pair 03 becomes "3", and 94 becomes "148" for
    // the back colour.
    EXPECT_EQ(c.outlineColour, QColor(Qt::black));
    EXPECT_EQ(c.outlineAlpha, u"0");
    EXPECT_EQ(c.backColour, QColor(Qt::black));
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
    // Row 2, column 1 is bottom centre, key 2 on the keypad. The outer parentheses keep the macro
    // from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(c.alignment, (AlignmentCell{2, 1}));
    EXPECT_EQ(c.marginL, u"21");
    EXPECT_EQ(c.marginR, u"23");
    EXPECT_EQ(c.marginV, u"15");
}

TEST(StyleValueFilling, BuiltInDefaultSavesByteForByte)
{
    EXPECT_EQ(savedAfterFilling(builtInDefaultStyleValue()), builtInDefaultStyleValue());
    // No text is passed here, so there are no read pieces to keep and the controls alone must
    // reproduce the default.
    EXPECT_EQ(StyleControlValues::builtInDefault().toValueText(), builtInDefaultStyleValue());
}

// A save keeps every piece whose control was not changed as it was read, even
// where the control cannot show it as it stands.

struct PieceAsRead
{
    const char *what;
    // Position in the split text, counted as in defaultWithPiece.
    int piece;
    const char *read;
    friend std::ostream &operator<<(std::ostream &out, const PieceAsRead &c)
    {
        return out << c.what;
    }
};

class StyleValueRoundTrip : public testing::TestWithParam<PieceAsRead>
{
};

TEST_P(StyleValueRoundTrip, KeepsThePieceAsRead)
{
    const QString value = defaultWithPiece(GetParam().piece, QString::fromUtf8(GetParam().read));
    // The expected value is the input itself: any clean-up of the odd piece, or of one of its
    // neighbours, fails the test.
    EXPECT_EQ(savedAfterFilling(value), value);
}

// None of these texts is in a tidy form: outer and double blanks, a size that is no number, an
// empty scale. They must be kept even so.
INSTANTIATE_TEST_SUITE_P(Texts, StyleValueRoundTrip,
                         testing::Values(PieceAsRead{"font name kept as typed", 1,
                                                     " Arial  Black "},
                                         PieceAsRead{"size not checked", 2, "abc"},
                                         PieceAsRead{"empty scale stays empty", 11, ""},
                                         PieceAsRead{"decimal spacing", 13, "1.5"},
                                         PieceAsRead{"negative angle", 14, "-12.25"},
                                         PieceAsRead{"margin with blanks", 21, " 7 "}));

// Building these pieces again from the controls would change them: digits would become upper case,
// the secondary alpha has no control to come from, and "ZZ" has no number to show. Only keeping
// the read text brings them back.
INSTANTIATE_TEST_SUITE_P(Colours, StyleValueRoundTrip,
                         testing::Values(PieceAsRead{"lower-case digits", 3, "&h80ab12cd"},
                                         PieceAsRead{"secondary alpha", 4, "&HFF00FF00"},
                                         PieceAsRead{"outline alpha", 5, "&H7F123456"},
                                         PieceAsRead{"unreadable alpha", 3, "&HZZ123456"},
                                         PieceAsRead{"six digits", 3, "&HFFFFFF"},
                                         PieceAsRead{"four characters", 5, "&H03"}));

// A check box has two states, so it cannot tell "1" from "yes", or "0" from " 0"; the wording
// survives only through the text that was read.
INSTANTIATE_TEST_SUITE_P(Flags, StyleValueRoundTrip,
                         testing::Values(PieceAsRead{"bold 1", 7, "1"},
                                         PieceAsRead{"bold text", 7, "yes"},
                                         PieceAsRead{"bold empty", 7, ""},
                                         PieceAsRead{"bold 0", 7, "0"},
                                         PieceAsRead{"strike-out 0 with blank", 10, " 0"}));

// The border style control has two items but the field has more values: 0 selects item 0, which
// would be written as 1 if it were chosen anew. Alignment 10 is not a key from 1 to 9, and the
// encoding has no control.
INSTANTIATE_TEST_SUITE_P(Choices, StyleValueRoundTrip,
                         testing::Values(PieceAsRead{"border style 1", 15, "1"},
                                         PieceAsRead{"opaque box", 15, "3"},
                                         PieceAsRead{"border style 0", 15, "0"},
                                         PieceAsRead{"border style 4", 15, "4"},
                                         PieceAsRead{"alignment 10", 18, "10"},
                                         PieceAsRead{"alignment with blank", 18, " 2"},
                                         PieceAsRead{"encoding", 22, "134"}));

// A changed control writes its field in the controls' own form; the secondary
// alpha and the Encoding, which no control offers, stay as read.

struct ChangedControl
{
    const char *what;
    int piece;
    const char *read;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(StyleControlValues &);
    // The new text of this one piece; the other pieces are expected as they were read.
    const char *written;
    friend std::ostream &operator<<(std::ostream &out, const ChangedControl &c)
    {
        return out << c.what;
    }
};

class StyleValueChange : public testing::TestWithParam<ChangedControl>
{
};

TEST_P(StyleValueChange, WritesTheChangedField)
{
    const ChangedControl &c = GetParam();
    QStringList read = builtInDefaultStyleValue().split(QLatin1Char(','));
    read[c.piece] = QString::fromUtf8(c.read);
    // Set in all cases, to show that changing some other control does not reset the encoding.
    read[22] = QStringLiteral("134");
    const QString value = read.join(QLatin1Char(','));

    StyleControlValues controls;
    controls.fromValueText(value);
    c.change(controls);
    // Starts as a copy of what was read and differs in one piece, so a change that reformats
    // another field is caught.
    QStringList written = read;
    written[c.piece] = QString::fromUtf8(c.written);
    EXPECT_EQ(controls.toValueText(value), written.join(QLatin1Char(',')));
}

// Changing one part of a colour rewrites the whole piece. "&HFF00FF00" set to red becomes
// "&HFF0000FF": the alpha FF is kept and red goes last. "&h80ab12cd" with alpha 255 becomes
// "&HFFAB12CD", now with an upper-case prefix and digits although only the alpha was typed.
INSTANTIATE_TEST_SUITE_P(
    Controls, StyleValueChange,
    testing::Values(
        ChangedControl{"opaque box chosen", 15, "1",
                       [](StyleControlValues &c) { c.borderStyleItem = 1; }, "3"},
        ChangedControl{"outline chosen", 15, "3",
                       [](StyleControlValues &c) { c.borderStyleItem = 0; }, "1"},
        ChangedControl{"bold turned off", 7, "1", [](StyleControlValues &c) { c.bold = false; },
                       "0"},
        ChangedControl{"secondary colour keeps its alpha", 4, "&HFF00FF00",
                       [](StyleControlValues &c) { c.secondaryColour = Qt::red; }, "&HFF0000FF"},
        ChangedControl{"primary alpha typed", 3, "&h80ab12cd",
                       [](StyleControlValues &c) { c.primaryAlpha = QStringLiteral("255"); },
                       "&HFFAB12CD"},
        ChangedControl{"size typed", 2, "27",
                       [](StyleControlValues &c) { c.fontSize = QStringLiteral("40"); }, "40"}));

TEST(StyleValueSaving, OpaqueBoxIsBorderStyleThree)
{
    StyleControlValues c = StyleControlValues::builtInDefault();
    c.borderStyleItem = 1;
    EXPECT_EQ(c.toValueText(), defaultWithPiece(15, QStringLiteral("3")));
    // The same object is filled twice, first with 3 and then with 0, so the second fill has to
    // move the item back from 1 to 0.
    c.fromValueText(defaultWithPiece(15, QStringLiteral("3")));
    EXPECT_EQ(c.borderStyleItem, 1);
    c.fromValueText(defaultWithPiece(15, QStringLiteral("0")));
    EXPECT_EQ(c.borderStyleItem, 0);
}

// Alignment matrix

struct KeypadCell
{
    const char *field;
    // Row, then column, both counted from 0 at the top left.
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

// The cells follow a numeric keypad with 7, 8, 9 in the top row: key k is in row 2 - (k - 1) / 3
// and column (k - 1) % 3, so 6 gives {1, 2}. Anything else selects the cell of 9. "02" shows that
// the text is compared as it stands and not read as a number.
INSTANTIATE_TEST_SUITE_P(Keypad, AlignmentMatrix,
                         testing::Values(KeypadCell{"7", {0, 0}}, KeypadCell{"8", {0, 1}},
                                         KeypadCell{"9", {0, 2}}, KeypadCell{"4", {1, 0}},
                                         KeypadCell{"5", {1, 1}}, KeypadCell{"6", {1, 2}},
                                         KeypadCell{"1", {2, 0}}, KeypadCell{"2", {2, 1}},
                                         KeypadCell{"3", {2, 2}}, KeypadCell{"0", {0, 2}},
                                         KeypadCell{"", {0, 2}}, KeypadCell{"02", {0, 2}}));

TEST(AlignmentMatrix, EveryKeyIsWrittenBackFromItsCell)
{
    for (int key = 1; key <= 9; ++key)
        EXPECT_EQ(AlignmentCell::fromField(QString::number(key)).toField(), QString::number(key));
}

TEST(AlignmentMatrix, NoSelectionWritesThree)
{
    EXPECT_EQ((AlignmentCell{-1, -1}).toField(), u"3");
    // Column 0 is valid, but row 3 is below the matrix, so the cell as a whole counts as no
    // selection.
    EXPECT_EQ((AlignmentCell{3, 0}).toField(), u"3");
}

// Alpha fields hold whatever was typed; saving reads their leading integer.

struct AlphaSaving
{
    // Decimal, as in the alpha control, while pair holds the two hex digits written for it.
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
    // The same text goes into the three alpha controls there are; the secondary colour has none.
    c.primaryAlpha = c.outlineAlpha = c.backAlpha = QString::fromUtf8(GetParam().typed);
    const QString pair = QLatin1String(GetParam().pair);
    QStringList expected = builtInDefaultStyleValue().split(QLatin1Char(','));
    // In the built-in default the primary colour is white and the outline and back colours are
    // black, so only the pair in front varies.
    expected[3] = QStringLiteral("&H") + pair + QStringLiteral("FFFFFF");
    expected[5] = expected[6] = QStringLiteral("&H") + pair + QStringLiteral("000000");
    EXPECT_EQ(c.toValueText(), expected.join(QLatin1Char(',')));
}

// Reading stops at the first character that is not a digit, so "12abc" is 12 and gives "0C", and
// text without a leading number counts as 0. The result is then limited to 0 to 255: "-5" gives
// "00", while "300" and a number too big for an int give "FF".
INSTANTIATE_TEST_SUITE_P(Cases, AlphaFieldSaving,
                         testing::Values(AlphaSaving{"148", "94"}, AlphaSaving{" 7", "07"},
                                         AlphaSaving{"12abc", "0C"}, AlphaSaving{"", "00"},
                                         AlphaSaving{"abc", "00"}, AlphaSaving{"+255", "FF"},
                                         AlphaSaving{"300", "FF"}, AlphaSaving{"-5", "00"},
                                         AlphaSaving{"99999999999999", "FF"}));

TEST(StyleValueSaving, SecondaryColourIgnoresOpacityAndAlwaysHasAlphaZero)
{
    StyleControlValues c = StyleControlValues::builtInDefault();
    // A quarter opacity would show up as some other pair than 00 if the save took alpha from the
    // colour.
    c.secondaryColour = QColor::fromRgbF(0, 0, 1, 0.25f);
    EXPECT_EQ(c.toValueText(), defaultWithPiece(4, QStringLiteral("&H00FF0000")));
}

// Texts the fill cannot use leave the controls they would fill as they were.

TEST(StyleValueFilling, PlaceholderChangesNothing)
{
    StyleControlValues c = sentinelControls();
    c.fromValueText(QStringLiteral("df"));
    EXPECT_EQ(c, sentinelControls());
    // The controls still equal the sentinels after the first fill, so this second one is tested
    // from the same start.
    c.fromValueText(QString());
    EXPECT_EQ(c, sentinelControls());
}

TEST(StyleValueFilling, ShortValueFillsOnlyTheFieldsItHas)
{
    StyleControlValues c = sentinelControls();
    // Three fields only. The colour has alpha 00 and blue FF, so it fills primaryColour with blue
    // and primaryAlpha with "0".
    c.fromValueText(QStringLiteral(",Arial,30,&H00FF0000"));

    // Built from the sentinels, so comparing the whole object also proves that the controls for
    // the missing fields were not touched.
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
    // Three characters are too few for a colour piece. AssColour would read "&H0" as black, so the
    // fill has to turn such a piece away before converting it. The back colour, piece 6, is left
    // intact and must still be filled.
    pieces[3] = pieces[4] = pieces[5] = QStringLiteral("&H0");
    c.fromValueText(pieces.join(QLatin1Char(',')));

    // Built the other way round from the test above: the default everywhere, with the sentinels
    // put back for the five controls that the short pieces would have set.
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
    // The default already has its 22 fields, so the two added ones have no place and the save
    // returns the plain default.
    EXPECT_EQ(savedAfterFilling(builtInDefaultStyleValue() + QStringLiteral(",extra,fields")),
              builtInDefaultStyleValue());
}

TEST(StyleValueSaving, ValueWithFewerFieldsGetsTheControlsForTheRest)
{
    StyleControlValues c = StyleControlValues::builtInDefault();
    const QString shortValue = QStringLiteral(",arial,30");
    c.fromValueText(shortValue);
    // The read text covers two fields, and the remaining twenty come from the default controls.
    // The commas around 27 limit the replacement to a field that is exactly 27, which here is the
    // font size.
    EXPECT_EQ(c.toValueText(shortValue),
              defaultWithPiece(1, QStringLiteral("arial"))
                  .replace(QStringLiteral(",27,"), QStringLiteral(",30,")));
}

// A save after a fill gives every Style row of the script at |path| back unchanged.
// Returns how many rows were checked.
int expectStyleRowsKeptIn(const QString &path)
{
    // Skips the style's name and captures from the comma after it, so the value starts with a
    // comma like the built-in default. The lazy match and the optional \r keep the carriage return
    // of CRLF files out of the value, and the multiline option lets ^ and $ match at each line.
    static const QRegularExpression styleRow(QStringLiteral("^Style: *[^,]*(,.*?)\\r?$"),
                                             QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(readFileBytes(path));
    int checked = 0;
    for (const auto &match : styleRow.globalMatch(text)) {
        const QString value = match.captured(1);
        // The leading comma and 21 separators: 22 fields. A row with another count could not come
        // back unchanged, because missing fields are added and extra ones dropped.
        EXPECT_EQ(value.count(QLatin1Char(',')), 22) << qPrintable(value);
        EXPECT_EQ(savedAfterFilling(value), value) << qPrintable(path);
        ++checked;
    }
    return checked;
}

// Rows in the shapes scripts have: fonts with spaces, "@" or Chinese, alpha in every
// colour, -1 and 1 for bold, fractional sizes, scales, spacing and angles, border
// style 3, zero-padded margins, Chinese and other encodings.
TEST(StyleValueRoundTrip, VariedStyleRowsKeepTheirValues)
{
    // The exact count matters: if the pattern matched no row, the loop would check nothing and
    // pass.
    EXPECT_EQ(expectStyleRowsKeptIn(fixturePath(QStringLiteral("formats/styles.ass"))), 10);
}

// Style rows of real scripts.
TEST(StyleValueRoundTrip, RealScriptStylesKeepTheirValues)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList scripts{
        QStringLiteral("ass/csf_zh_en_blade_runner_bilingual_4styles_utf8bom.ass"),
        QStringLiteral("ass/xyvsfilter_zh_air_fansub_14styles_karaoke_utf8bom_crlf.ass"),
        QStringLiteral("ass/xyvsfilter_zh_15styles_utf8bom_crlf.ass"),
        QStringLiteral("ass/xyvsfilter_karaoke_effect_16styles_utf8bom_crlf.ass"),
    };
    // Summed over the four scripts, so the check at the end guards against an unnoticed lack of
    // rows.
    int checked = 0;
    for (const QString &script : scripts)
        checked += expectStyleRowsKeptIn(corpusPath(script));
    EXPECT_GE(checked, 40);
}

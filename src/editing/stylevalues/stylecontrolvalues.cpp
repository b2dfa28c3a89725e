/*
 * Converts between a style's comma-separated value text and the values the editor's controls show.
 * fromValueText() splits the text and fills one control per piece, while fieldTexts() builds the
 * fields again in the same order. Both toValueText() overloads rest on fieldTexts(); the one
 * taking the earlier value also compares two such lists to find the fields left unchanged. The
 * Piece numbers tie reading and writing together, so their order must match the list in
 * fieldTexts().
 */
#include "stylecontrolvalues.h"

#include "asscolour.h"
#include "model/leadinginteger.h"
#include "model/styleentry.h"
#include "styles/styleeditorrules.h"

#include <QStringList>

#include <array>

namespace {

using AssColour::Form;

// Keypad keys by matrix cell, row 0 at the top.
constexpr std::array<std::array<int, 3>, 3> keypad{{{7, 8, 9}, {4, 5, 6}, {1, 2, 3}}};

// Piece numbers of a value text split at ",": piece 0 is the empty text before
// the leading comma, pieces 1 to 22 are Fontname to Encoding.
enum Piece {
    // Starts at 1 to match the split text with its leading comma; in a list from fieldTexts(), the
    // same field sits at the piece number less one.
    FontName = 1,
    FontSize,
    PrimaryColour,
    SecondaryColour,
    OutlineColour,
    BackColour,
    Bold,
    Italic,
    Underline,
    StrikeOut,
    ScaleX,
    ScaleY,
    Spacing,
    Angle,
    BorderStyle,
    Outline,
    Shadow,
    Alignment,
    MarginL,
    MarginR,
    MarginV,
    Encoding,
};

// Shorter colour pieces cannot hold the "&H" and the alpha pair.
constexpr qsizetype shortestColourPiece = 4;

// Returns false and leaves the colour alone when the piece is too short, which lets the caller
// leave the alpha alone as well.
bool fillColour(const QString &piece, QColor &colour)
{
    if (piece.size() < shortestColourPiece)
        return false;
    colour = AssColour::colorWithHexString(piece, Form::Style);
    return true;
}

void fillColourAndAlpha(const QString &piece, QColor &colour, QString &alpha)
{
    // The alpha pair follows the two prefix characters: "&H80FFFFFF" gives white and the alpha
    // text "128".
    if (fillColour(piece, colour))
        alpha = AssColour::getIntValueByHex(piece.mid(2, 2));
}

QString colourField(const QString &alphaText, const QColor &colour)
{
    // ToHex() clamps the number, so an alpha text of "128" is written as 80 and "300" as FF.
    return QStringLiteral("&H") + AssColour::ToHex(leadingInteger(alphaText)) +
           AssColour::changeUIColorToRGB(colour, Form::Style);
}

QString flagField(bool on)
{
    return on ? QStringLiteral("-1") : QStringLiteral("0");
}

// The BorderStyle of an opaque box; every other value draws an outline.
const QString opaqueBox = QStringLiteral("3");

// The alpha pair of a style colour piece, which no control shows for the secondary
// colour; "00" when the piece has none.
QString alphaPairOf(const QString &piece)
{
    if (piece.size() < shortestColourPiece || !piece.startsWith(u"&H", Qt::CaseInsensitive))
        return QStringLiteral("00");
    // Upper case matches the other pairs written: "&h7f000000" gives "7F".
    return piece.mid(2, 2).toUpper();
}

} // namespace

AlignmentCell AlignmentCell::fromField(const QString &field)
{
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int key = keypad[row][column];
            // The whole text must match, so "02" falls through to the top right cell, as "9" does.
            if (key != 9 && field == QString::number(key))
                return {row, column};
        }
    }
    return {0, 2};
}

QString AlignmentCell::toField() const
{
    // The range check keeps a row or column outside 0 to 2 from indexing past the keypad.
    const bool inMatrix = row >= 0 && row < 3 && column >= 0 && column < 3;
    const int key = inMatrix ? keypad[row][column] : 3;
    return QString::number(key);
}

void StyleControlValues::fromValueText(const QString &valueText)
{
    const QStringList pieces = valueText.split(QLatin1Char(','));
    const auto fill = [&](Piece piece, auto apply) {
        // A missing piece leaves its control untouched, and pieces beyond Encoding are ignored.
        if (piece < pieces.size())
            apply(pieces.at(piece));
    };
    const auto copyInto = [](QString &text) { return [&text](const QString &p) { text = p; }; };
    // Everything but exactly "0" switches a flag on: "-1", "1" and even an empty piece.
    const auto flagInto = [](bool &on) { return [&on](const QString &p) { on = p != u"0"; }; };

    fill(FontName, copyInto(fontName));
    fill(FontSize, copyInto(fontSize));
    fill(PrimaryColour,
         [&](const QString &p) { fillColourAndAlpha(p, primaryColour, primaryAlpha); });
    fill(SecondaryColour, [&](const QString &p) { fillColour(p, secondaryColour); });
    fill(OutlineColour,
         [&](const QString &p) { fillColourAndAlpha(p, outlineColour, outlineAlpha); });
    fill(BackColour, [&](const QString &p) { fillColourAndAlpha(p, backColour, backAlpha); });
    fill(Bold, flagInto(bold));
    fill(Italic, flagInto(italic));
    fill(Underline, flagInto(underline));
    fill(StrikeOut, flagInto(strikeOut));
    fill(ScaleX, copyInto(scaleX));
    fill(ScaleY, copyInto(scaleY));
    fill(Spacing, copyInto(spacing));
    fill(Angle, copyInto(angle));
    fill(BorderStyle, [&](const QString &p) { borderStyleItem = p == opaqueBox ? 1 : 0; });
    fill(Outline, copyInto(outline));
    fill(Shadow, copyInto(shadow));
    fill(Alignment, [&](const QString &p) { alignment = AlignmentCell::fromField(p); });
    fill(MarginL, copyInto(marginL));
    fill(MarginR, copyInto(marginR));
    fill(MarginV, copyInto(marginV));
}

QStringList StyleControlValues::fieldTexts(const QString &secondaryAlpha,
                                           const QString &encoding) const
{
    // Flags come out as -1 or 0 and the border style as 3 or 1 here; other spellings survive only
    // through the toValueText() that takes the earlier value.
    return {
        fontName,
        fontSize,
        colourField(primaryAlpha, primaryColour),
        QStringLiteral("&H") + secondaryAlpha +
            AssColour::changeUIColorToRGB(secondaryColour, Form::Style),
        colourField(outlineAlpha, outlineColour),
        colourField(backAlpha, backColour),
        flagField(bold),
        flagField(italic),
        flagField(underline),
        flagField(strikeOut),
        scaleX,
        scaleY,
        spacing,
        angle,
        borderStyleItem == 1 ? opaqueBox : QStringLiteral("1"),
        outline,
        shadow,
        alignment.toField(),
        marginL,
        marginR,
        marginV,
        encoding,
    };
}

QString StyleControlValues::toValueText() const
{
    return QLatin1Char(',') +
           fieldTexts(QStringLiteral("00"), QStringLiteral("0")).join(QLatin1Char(','));
}

QString StyleControlValues::toValueText(const QString &keptFrom) const
{
    const QStringList kept = keptFrom.split(QLatin1Char(','));
    // value() gives an empty text when the piece is missing, and the alpha then becomes "00".
    const QString secondaryAlpha = alphaPairOf(kept.value(SecondaryColour));
    const QString encoding = kept.value(Encoding, QStringLiteral("0"));
    QStringList fields = fieldTexts(secondaryAlpha, encoding);

    // Starts as a copy of the current controls, so that pieces fromValueText() skips do not show
    // up as differences.
    StyleControlValues shown = *this;
    shown.fromValueText(keptFrom);
    // Both lists get the same secondary alpha and Encoding, so only a changed control can make
    // them differ.
    const QStringList shownFields = shown.fieldTexts(secondaryAlpha, encoding);
    for (qsizetype piece = FontName; piece <= Encoding && piece < kept.size(); ++piece) {
        // With a Bold of "1" in the earlier text, a control still on gives "-1" in both lists and
        // "1" is kept. Switched off, it gives "0" against "-1", and "0" is written.
        if (fields[piece - 1] == shownFields[piece - 1])
            fields[piece - 1] = kept[piece];
    }
    return QLatin1Char(',') + fields.join(QLatin1Char(','));
}

StyleControlValues StyleControlValues::builtInDefault()
{
    StyleControlValues values;
    // Goes through the same parser as a document's style, so pieces absent from the default text
    // keep the member initializers.
    values.fromValueText(builtInDefaultStyleValue());
    return values;
}

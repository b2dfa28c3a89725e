#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// A cell of the 3 by 3 alignment matrix, counted from the top left from 0. The
// matrix is laid out like a numeric keypad: row 0 holds 7 8 9, row 2 holds 1 2 3.
struct AlignmentCell
{
    int row = 2;
    int column = 1;

    // The cell of an Alignment field: "1" to "8" select their key; any other
    // text, "9" and " 2" included, selects the 9 key.
    static AlignmentCell fromField(const QString &field);
    // The Alignment field of the cell; a cell outside the first eight keys gives "3".
    QString toField() const;

    friend bool operator==(const AlignmentCell &, const AlignmentCell &) = default;
};

// What the style editor's controls show for one style: the 21 editable fields of a
// style value text (the Style row without its name). The editor window copies
// these to and from its widgets and does nothing else with the value text.
//
// Texts are kept exactly as typed, so a field the user empties is written empty.
// The three alpha texts are what a save writes; their level indicators follow them.
struct StyleControlValues
{
    QString fontName;                           // valueFontName
    QString fontSize;                           // valueFontSize
    QColor primaryColour = Qt::white;           // valueFontColorFist
    QString primaryAlpha = QStringLiteral("0"); // valueFontMainAlpha
    QColor secondaryColour = Qt::black;         // valueFontColorSecond (alpha always 00)
    QColor outlineColour = Qt::black;           // valueFontColorBorder
    QString outlineAlpha = QStringLiteral("0"); // valueFontBorderAlpha
    QColor backColour = Qt::black;              // valueFontColorShdow
    QString backAlpha = QStringLiteral("0");    // valueFontShadowAlpha
    bool bold = false;                          // valueFontBold
    bool italic = false;                        // valueFontItalic
    bool underline = false;                     // valueFontUnderline
    bool strikeOut = false;                     // valueFontStrikethrough
    QString scaleX;                             // valueFontScaleX
    QString scaleY;                             // valueFontScaleY
    QString spacing;                            // valueFontSpacing
    QString angle;                              // valueFontRotation
    int borderStyleItem = 0;                    // valueFontStyle: item 1 is BorderStyle 3
    QString outline;                            // valueFontBorderWidth
    QString shadow;                             // valueFontShadowWidth
    AlignmentCell alignment;                    // valueFontAlignment
    QString marginL;                            // valueFontLeftMargin
    QString marginR;                            // valueFontRightMargin
    QString marginV;                            // valueFontVerticalMargin

    // Fills the controls from a value text (",Fontname,...,Encoding"). Fields that
    // are missing, and colour fields shorter than four characters, leave their
    // controls as they were: a value too short to be a style changes nothing.
    // Encoding is not read.
    void fromValueText(const QString &valueText);

    // The value text of the controls. The secondary alpha is always 00, Encoding
    // always 0, an alpha text counts as its leading integer clamped to 0 to 255.
    QString toValueText() const;

    // The value text of the controls as a save over |keptFrom|, the value they were
    // filled from, writes it: a field whose control still shows what |keptFrom|
    // holds is copied from it as it stands (a Bold of "1", lower-case colour digits,
    // a BorderStyle of 4), and what no control offers, the secondary colour's alpha
    // and the Encoding, is always taken from it.
    QString toValueText(const QString &keptFrom) const;

    // The controls filled from the built-in default style, for an editor whose
    // document has no style to show.
    static StyleControlValues builtInDefault();

    friend bool operator==(const StyleControlValues &, const StyleControlValues &) = default;

private:
    // Pieces 1 to 22 of the value text of the controls.
    QStringList fieldTexts(const QString &secondaryAlpha, const QString &encoding) const;
};

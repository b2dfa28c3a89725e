#pragma once

#include <QPointF>
#include <QString>
#include <QStringView>

#include <optional>

// The rules by which the line effect panel's controls edit an override block, one
// function per control. Each takes the block ("{...}") and gives the new block;
// nothing is validated, values are written as given.
//
// A tag is found at its first occurrence in the block, and only where the next
// character cannot continue it: a letter after a tag name (\fscx, \fscy and \fsp
// are not \fs, \bord and \be are not \b). A switch tag's value is its whole number
// (\b700 is bold on), except for \be, a strength, of which only \be1 is the soft
// edge box's (\be10 is not). The font name follows its tag at once, since its
// value starts with a letter.
//
// New tags go before the closing "}", so they stand in the order the user set
// them; tags already there keep their place, and unknown tags are left alone.
//
// The rules that can find nothing to do give std::nullopt; the panel then leaves
// both the block and its field as they are.
namespace OverrideTags {

// \fn with the font's display name.
QString changeFont(const QString &block, const QString &fontName);

// \1c, \3c, \4c with a colour in its tag text form "&HBBGGRR"; the tag is closed
// by "&". An old value is replaced through its closing "&", or up to the next
// tag or the end of the block when it has none. The primary colour's short name
// \c counts as \1c and keeps its name.
QString setColor(const QString &block, const QString &colour);
QString setborderColor(const QString &block, const QString &colour);
QString setShadowColor(const QString &block, const QString &colour);

// \fs with the size pop-up's title.
QString setFontSize(const QString &block, const QString &size);

// \bord and \shad with the width field's text.
QString setboderWidth(const QString &block, const QString &width);
QString setshadowWidth(const QString &block, const QString &width);

// A switch tag (|name| is "\\i", "\\b", "\\u" or "\\s") set to |on| for a
// line whose style has it |styleOn|. A tag already there keeps its place: it is
// left alone when it already says |on|, removed when |on| is the style's own
// state, and otherwise given the digit of |on|. Without one, a tag ("\\i1",
// "\\b0") is appended only when |on| differs from the style.
std::optional<QString> setSwitch(const QString &block, QStringView name, bool on, bool styleOn);

// The switch tags, by the check box's state after the click, for a style that has
// them off (and bold on): \i1, \u1, \s1 and \be1 are present when checked; \b0
// (bold off) is present when unchecked.
std::optional<QString> setItalic(const QString &block, bool checked);
std::optional<QString> setUnderline(const QString &block, bool checked);
std::optional<QString> setStrickout(const QString &block, bool checked);
std::optional<QString> setSoft(const QString &block, bool checked);
std::optional<QString> setBold(const QString &block, bool checked);

// \an from a cell of the 3 by 3 alignment grid, rows from the top and columns
// from the left. Bottom centre is the default and removes the tag; a cell outside
// the grid counts as bottom right.
std::optional<QString> setAlignment(const QString &block, int row, int column);

// \pos(x,y): one coordinate set, the other kept; a new tag takes 50 for the other.
QString setPosXX(const QString &block, qint64 x);
QString setPosYY(const QString &block, qint64 y);

// \pos(x,y) with both coordinates as given, in the tag's place.
QString setPos(const QString &block, const QString &x, const QString &y);

// \frx, \fry, \frz with the slider's angle.
QString setCircleXX(const QString &block, qint64 angle);
QString setCircly(const QString &block, qint64 angle);
QString setCircz(const QString &block, qint64 angle);

// The block after clearing: empty.
QString clearEffectLine();

// The value text of the block's first |tag| ("\\fs", "\\bord", "\\an", "\\i", "\\fn",
// ...) that no letter continues (\\fsp is not \\fs), up to the next tag or the end
// of the block; std::nullopt when the block has no such tag.
std::optional<QString> valueOf(const QString &block, QStringView tag);

// Whether the block holds the soft edge check box's \be1 (\be10 is not it).
bool holdsSoftEdge(const QString &block);

// The x and y of the block's \pos, when it has one with two numbers.
std::optional<QPointF> posOf(const QString &block);

// The colour text "&HBBGGRR" of the block's \1c (or \c), \3c or \4c tag (|tag|
// is "1c", "3c" or "4c"), read up to its closing "&"; std::nullopt when the block
// has no such tag or it holds no value.
std::optional<QString> colourOf(const QString &block, QStringView tag);

// A width stepper's click: the new width, which never goes below 0, or
// std::nullopt when the click changes nothing (a step down from 0).
std::optional<double> stepWidth(double width, double step);

// How a width is shown in its field, and so written into \bord or \shad: up to two
// decimals without trailing zeros ("2", "1.5"), so that repeated steps never show
// rounding noise.
QString widthText(double width);

} // namespace OverrideTags

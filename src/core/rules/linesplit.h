#pragma once

#include "model/subtitlemodel.h"

#include <QStringView>

#include <optional>

// Splitting one line into two at a position in its text. Positions are in UTF-16
// units of the line's stored text.
//
// The cut never falls inside an override block "{…}": one inside a block moves to
// just before it, so the block stays with the text it styles, or just after it when
// the block opens the text. White space and row breaks at the cut are dropped from
// both halves. When the text opens with an override block, the second half opens
// with it as well, so that it keeps the look the first half has (position,
// alignment, font). Tags further in the text stay where they are.
//
// The first half ends when the second begins: at |at| when given and strictly
// inside the line's times (a video's playhead), otherwise at the time that divides
// the line in proportion to the visible characters on each side (override blocks
// and white space do not count), rounded down to the millisecond; in the middle
// when neither side has any.
namespace LineSplit {

struct Halves
{
    SubtitleModel first;
    SubtitleModel second;
};

Halves split(const SubtitleModel &line, qsizetype position, std::optional<qint64> at = {});

// Whether split() at |position| leaves visible text in both halves. 拆分 refuses a
// cut that does not (a line of one character, a cut before or after all the text):
// it would make a line with nothing to show.
bool leavesTextOnBothSides(const SubtitleModel &line, qsizetype position);

// Where a line is split when no cursor says where: at the row break nearest the
// middle of the visible text; without one, at the space or sentence punctuation
// nearest the middle (after the punctuation mark); without either, at the middle
// character. Each candidate must leave visible text on both sides.
qsizetype middlePosition(QStringView text);

// The characters a reader sees: no override blocks, no white space; a character
// outside the Basic Multilingual Plane counts once.
qsizetype visibleLength(QStringView text);

} // namespace LineSplit

#pragma once

#include "punctuationsettings.h"

#include <QString>

// 标点修正: the punctuation rules of Chinese subtitles, applied to one line text.
//
// Only the shown text is read and changed: override blocks, drawings, SRT tags
// and "\h" stay as they are, and a change that would reach over one is not made.
// "Chinese text" is text beside Han or kana, or a row that holds Han or kana and
// no Latin letter, so an English row keeps its "...", "--" and "Hello." as typed.
// A row's end is the line's end or a row break ("\N", "\n", a line end).
namespace ChinesePunctuation {

// |text| with the rules |settings| switch on applied, in this order: ellipses,
// runs of marks, full width, quotes, blanks beside full-width marks, 中西文空格,
// row ends. The very same text (not a copy) when no rule changes anything.
QString corrected(const QString &text, const PunctuationSettings &settings);

} // namespace ChinesePunctuation

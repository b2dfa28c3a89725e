#pragma once

#include "chinese/bilingualtext.h"
#include "chinese/referencematch.h"

#include <QString>

class SubtitleDocument;

// 拆分双语 and 合并双语 on a document, each one undo step. A split line becomes two
// events with its times: its main text in its own style, and just below it the
// second text in the second style; joining puts such pairs back into one line.
namespace BilingualSteps {

// What becomes of the lines the plan found unclear: left as they are, or split at
// their first row break.
enum class Unclear { Leave, SplitAtFirstBreak };

// Splits the lines of |plan| (made from the document's lines as they are now).
// The second line takes the style named by a style reset, or |secondStyle|; a
// style the script does not define is added, made from the main line's at three
// fifths of its font size. Returns how many lines were split.
int split(SubtitleDocument &document, const BilingualText::SplitPlan &plan,
          const QString &secondStyle, Unclear unclear);

// How a pair is joined: rows stacked (the main text, a row break, the second
// text), or the style reset of ASS ("中文\N{\r英文}English").
enum class Layout { Stacked, StyleReset };

// Joins each pair of events (see BilingualText::eventPairs) into the main line,
// the tracks parted by a row break as the main text writes one. Returns how many
// pairs were joined.
int join(SubtitleDocument &document, const QString &secondStyle, Layout layout);

// 打开参考字幕 on request: each line that takes reference lines gets, just below it
// with its times, an event in |secondStyle| holding their texts, as one undo step
// named "加入参考字幕". Returns how many lines got one.
int addReference(SubtitleDocument &document, const ReferenceMatch &match, const LineList &reference,
                 const QString &secondStyle);

} // namespace BilingualSteps

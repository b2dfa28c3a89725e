#pragma once

#include <QString>
#include <QStringView>

// The style resets in a line's override blocks: "\r" followed by a style name
// ("{\r原文字幕}", "{\r原文字幕\i1}") switches the rest of the line to that style,
// so such a name refers to a style as the line's Style field does. A bare "\r"
// goes back to the line's own style and names none.
//
// The name runs from after "\r" to the next tag or the end of the block; blanks
// after it are not part of it (players drop them). Names are matched whole and
// case-sensitively, as players look styles up: a reset to "原文字幕2" does not
// name "原文字幕". Only text inside a closed "{…}" is looked at.
namespace StyleReset {

// Whether |lineText| holds a reset to the style |name|.
bool names(QStringView lineText, QStringView name);

// |lineText| with every reset to |from| made a reset to |to|; everything else
// stays as it is.
QString renamed(QStringView lineText, QStringView from, QStringView to);

} // namespace StyleReset

#pragma once

#include <QString>
#include <QStringView>

// A line's text as the text box shows it and as the line stores it. A stored text
// ends its rows in CR LF (or in LF alone, when it came that way); the box shows
// every CR LF as one LF, which is what a typed line break gives too.
namespace ShownLineBreaks {

// |stored| with every CR LF shown as one LF.
QString shownText(QStringView stored);

// The text to store for |shown|, typed over a line that stored |original|: a line
// keeps the break style it had (CR LF unless it used LF alone).
QString storedText(QStringView shown, QStringView original);

// The position in |stored| of a position in its shown text.
qsizetype storedPosition(QStringView stored, qsizetype shownPosition);

// The position in the shown text of a position in |stored|.
qsizetype shownPosition(QStringView stored, qsizetype storedPosition);

} // namespace ShownLineBreaks

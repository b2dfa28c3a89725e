#pragma once

#include "model/styleentry.h"

#include <QStringList>
#include <QStringView>

#include <optional>

// Style rows written under other columns than the standard [V4+ Styles] ones:
// a Format row of another order, or an SSA v4 [V4 Styles] section.
namespace AssStyleRows {

// The column names of a Format row, without "Format:": trimmed, blanks removed.
QStringList formatColumns(QStringView columns);

// The standard [V4+ Styles] columns, and the SSA v4 ones a [V4 Styles] section
// without a Format row has.
const QStringList &standardColumns();
const QStringList &ssaColumns();

// Whether |columns| name the standard columns in their order (letter case aside).
bool areStandard(const QStringList &columns);

// A style row's fields (after "Style:") under |columns|, rewritten as the standard
// style: each value trimmed, missing values as a player takes them. For an SSA v4
// row (|ssa|), TertiaryColour is the outline colour and the alignment is renumbered
// from the legacy numbers to the numpad ones. Nothing for a row without a name.
std::optional<StyleEntry> standardStyle(QStringView fields, const QStringList &columns, bool ssa);

} // namespace AssStyleRows

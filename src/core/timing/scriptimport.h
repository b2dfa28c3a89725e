#pragma once

#include "model/subtitledata.h"

#include <QStringView>

// 文稿打轴: a plain text script, one row per line, as untimed lines (00:00:00,000 to
// 00:00:00,000) to be timed from the keyboard. Blank rows are left out; each row's
// text is kept as typed, without its surrounding blanks. Lines take |styleName|.
namespace ScriptImport {

LineList untimedLines(QStringView text, const QString &styleName);

// Whether |line| has not been timed yet: it starts and ends at zero.
bool isUntimed(const SubtitleModel &line);

} // namespace ScriptImport

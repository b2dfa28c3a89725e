#pragma once

#include "model/subtitledata.h"
#include "readoutcome.h"

#include <QList>
#include <QString>
#include <QStringView>

// LRC lyrics: rows "[mm:ss.xx]text", a row holding several stamps giving the text
// at each. A line ends where the next one starts (a stamped empty row only ends the
// one before it); the last one a set time after its start. The ID tags ([ti:],
// [ar:], [al:], [by:], [offset:]…) are kept as read in a section only this format
// writes; [offset:N] moves every time N ms earlier, as players do. Enhanced LRC's
// word stamps "<mm:ss.xx>" become karaoke tags {\kN}, and back.
namespace LrcFormat {

// How long the last line lasts when nothing ends it.
inline constexpr qint64 defaultLastDurationMs = 5000;

// Appends to |data|. A text without any time stamp is refused ("未找到字幕行");
// rows that are neither stamped nor a tag go to |skippedRows| (from 1) when given.
ReadOutcome parse(QStringView text, SubtitleData &data, qint64 lastDurationMs,
                  QList<qsizetype> *skippedRows = nullptr);

// Each line that is no comment and shows text as one row, in the order of their
// starts, its text without tags (karaoke tags become word stamps, rows are joined
// by a space); an empty stamped row after a line that ends before the next one
// starts, and after the last one. UTF-8 text
// with LF row ends; the encoding is the caller's.
QString write(const SubtitleData &data);

// "[mm:ss.xx]", minutes past 99 as they are.
QString stampText(qint64 ms);

QString keptSectionHeading();

} // namespace LrcFormat

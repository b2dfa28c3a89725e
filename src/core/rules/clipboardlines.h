#pragma once

#include "model/subtitledata.h"

#include <QString>
#include <QStringView>

// Lines as text on the clipboard, and back. Copied lines go out as SRT, which
// every editor reads, and as ASS event rows, which keep the style, actor, effect,
// layer, margins and comment mark. Pasted text may be either.
namespace ClipboardLines {

// The MIME type of the ASS event rows.
inline constexpr char assEventsMimeType[] = "text/x-ass-events";

// SRT cues numbered from 1 (comment lines have no cue).
QString srtText(const LineList &lines);
// One Dialogue or Comment row per line, without the [Events] heading.
QString assEventRows(const LineList &lines);

// The lines of a pasted text: its Dialogue and Comment rows when a row starts
// with one (a whole script, or rows copied from one), otherwise its SRT cues.
// Nothing when it holds neither.
LineList parse(QStringView text);

} // namespace ClipboardLines

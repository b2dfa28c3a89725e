#pragma once

#include "model/subtitledata.h"
#include "readoutcome.h"

#include <QString>
#include <QStringView>

// TTML (IMSC text profile): one <p> per line with begin and end, <br/> between its
// rows, and <span> with tts:fontStyle, tts:fontWeight, tts:textDecoration and
// tts:color where the line's tags make text italic, bold, underlined or coloured.
namespace TtmlFormat {

// Reads the <p> elements of the body: begin with end or dur, in clock time
// ("00:00:01.500", "00:00:01:12" at 30 frames a second unless ttp:frameRate says
// otherwise) or offset time ("1.5s", "1500ms", "2m", "1h"); their text, <br/> as a
// line break and the four styles above on <span> as override tags. XML that does not
// parse is refused with its row, a <p> without usable times with its row too.
ReadOutcome parse(QStringView text, SubtitleData &data);

// The document, UTF-8; comment lines left out.
QString write(const SubtitleData &data);

} // namespace TtmlFormat

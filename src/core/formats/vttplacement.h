#pragma once

#include "effects/playarea.h"

#include <QString>
#include <QStringView>

// Where a WebVTT cue sits, said in ASS and back. align gives the column (start
// left, end right); line:0 and other lines counted from the top put the cue at the
// top row, negative ones at the bottom, the default. A percentage for line or
// position places the cue at that point of the play area: \pos, with the \an that
// the line and position alignments name. vertical, size and region have no
// counterpart and stay settings.
namespace VttPlacement {

struct Placed
{
    QString overrideBlock; // "{\an7\pos(192,216)}", empty when the cue sits as by default
    QString otherSettings; // the settings with no counterpart, as written
};

Placed fromCueSettings(QStringView settings, const PlayArea &area);

// The cue settings for the first \an and \pos in a line's override blocks, joined
// to |otherSettings| (any of theirs the tags name give way): "line:0 align:start".
QString cueSettingsFor(QStringView assText, QStringView otherSettings, const PlayArea &area);

} // namespace VttPlacement

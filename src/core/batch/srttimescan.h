#pragma once

#include <QList>
#include <QStringView>

namespace SrtTimeScan {

// The first group of every match, left to right and each match starting where the
// previous one ended, of the expression
//     (\d+:\d+:\d+,\d+)\s*-->\s*(\d+:\d+:\d+,\d+)\s*
// with Unicode digits (\p{Nd}) and white space, as a regular expression engine finds
// them. A hand-made scanner: the expression is deterministic, and running it through
// an engine costs more per match than everything else done with an SRT entry.
QList<QStringView> startTimes(QStringView text);

} // namespace SrtTimeScan

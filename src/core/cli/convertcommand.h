#pragma once

#include <QStringList>

namespace CommandLine {

// `cueline convert INPUT -o OUTPUT …`, |arguments| being those after "convert";
// returns the exit code.
int runConvert(const QStringList &arguments);

} // namespace CommandLine

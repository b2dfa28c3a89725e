#pragma once

#include <QStringList>

namespace CommandLine {

// `cueline info INPUT [--json] [--input-encoding CHARSET]`, |arguments| being those
// after "info"; returns the exit code.
int runInfo(const QStringList &arguments);

} // namespace CommandLine

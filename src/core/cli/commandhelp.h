#pragma once

#include <QString>

// What `cueline --help` and `cueline COMMAND --help` print.
namespace CommandLine {

extern const char convertHelp[];
extern const char infoHelp[];
// The usage line a bad command line is answered with.
extern const char usageLine[];

// The help of the whole program.
QString helpText();
// The help of one command: its |text|, then what the exit codes mean.
QString commandHelp(const char *text);

} // namespace CommandLine

#pragma once

#include <QStringList>

// The command line of `cueline`, run without any window:
//
//   cueline convert INPUT -o OUTPUT [--format srt|ass] [--encoding utf-8|gbk|big5|gb18030|utf-16]
//   cueline info INPUT [--json]   (--json: one JSON object, see subtitlesummary.h)
//   cueline batch ...            (see batchcommand.h)
//   cueline --help
//
// INPUT is read as the editor opens a file (SRT for an .srt extension in any letter
// case, ASS otherwise; an SRT input gets the "Default" style from the "style"
// setting), so OUTPUT is what the editor would save. Errors print one line on
// standard error and give a non-zero exit: 1 for a file that cannot be read,
// decoded, encoded or written, 2 for a bad command line; OUTPUT is then neither
// created nor changed. "-" as INPUT reads standard input (as ASS when it has a
// [Script Info] or [Events] section, as SRT otherwise), as OUTPUT writes standard
// output (which then needs --format: it has no extension); any other INPUT or OUTPUT that is not a
// regular file (a device, a FIFO, a folder, or a link to one) is refused. Rows skipped as
// unreadable are named on standard error: "跳过 N 行（第 … 行）".

// Whether |arguments| (without the program name) ask for a command rather than the
// editor: the first one is "convert", "info", "batch", "fonts", "burn", "help", "--help" or
// "-h".
// With no arguments, or with file paths, the editor starts.
bool isCommandLineMode(const QStringList &arguments);

// Runs the command; needs a QCoreApplication (or none: then it makes one).
// Returns the process exit code.
int runCommandLine(const QStringList &arguments);

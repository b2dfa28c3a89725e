#pragma once

#include <QStringList>

// `cueline fonts …`: the fonts a script uses.
//
//   cueline fonts check FILE [--json] [--strict]
//   cueline fonts collect FILE -o DIR [--json] [--ignore-license]
//   cueline fonts subset FILE -o DIR [--json] [--ignore-license]
//   cueline fonts embed FILE -o OUTPUT [--whole] [--json] [--ignore-license]
//
// FILE is read as the editor opens it (an SRT file draws in the settings' Default
// style). check reports each font the events use, the installed face serving it, each
// font file's licence bits and the characters each event's fonts lack; it exits 0
// with the report, or with --strict 1 when a font is not installed, a glyph is
// missing or a font file cannot be read. collect copies the font files into DIR,
// subset writes one subset font per used face; both name on standard error the
// fonts not installed, refuse a font whose licence forbids it unless
// --ignore-license, and write nothing when a font cannot be read. --json prints the
// report, or the files written, as JSON. embed attaches the subsets (or with
// --whole the font files) to the script's [Fonts] section, keeping what it already
// holds, and writes the script as a UTF-8 ASS file OUTPUT, whole or not at all. Exit codes as
// convert: 0 done, 1 a file problem (one line on standard error), 2 a bad command line. |arguments|
// are those after "fonts".
int runFontsCommand(const QStringList &arguments);

#pragma once

#include <QStringList>

// `cueline batch …`: the batch tool's operations without a window.
//
//   cueline batch convert --to srt|ass [--header FILE] [-o DIR] PATH…
//   cueline batch utf8 [-o DIR] PATH…
//   cueline batch chinese --to cn|tw|hk [-o DIR] PATH…
//   cueline batch rename (--add T | --remove T | --number T [--start 01] [--suffix S]) PATH…
//
// Each PATH is a file or a folder (walked as the tool's folder import walks it).
// Results go into DIR, by default the tool's output folder on the desktop.
// Prints one line on standard error per file skipped or failed and a summary line
// on standard output. Returns 0 when every file was treated, 1 when any was
// skipped or failed, 2 for a bad command line. |arguments| are those after
// "batch". Needs no display; creates a QCoreApplication if none exists.
int runBatchCommand(const QStringList &arguments);

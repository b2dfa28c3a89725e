#pragma once

#include <QStringList>

// `cueline burn VIDEO SUBS -o OUT [--crf N] [--preset P] [--height N]`: VIDEO with
// SUBS drawn into its picture (SUBS read as the editor opens it, with the fonts
// attached to it and those of a fonts/ folder beside it), H.264 at CRF N (default
// 20) and libx264's preset P (default medium), N lines high or the video's own
// height, the sound copied. OUT's extension chooses the container. Progress goes
// to standard error when it is a terminal. OUT is written whole or not at all: a
// failure, Ctrl+C or a kill leaves it as it was. Exit codes as convert: 0 done,
// 1 a file problem (one line on standard error), 2 a bad command line, 128 plus the
// signal's number when stopped. |arguments| are those after "burn".
int runBurnCommand(const QStringList &arguments);

#pragma once

#include "burn/burnrequest.h"

// Runs one burn from start to end in the calling thread (burnerlibrary.h tells
// what the caller sees). The pictures are written to a temporary file beside the
// output, read back and checked, and only then given the output's name.
BurnOutcome burnVideo(const BurnRequest &request, BurnObserver &observer);

#pragma once

#include "burnrequest.h"

// The video burner lives in a library of its own, loaded only by `cueline burn` and
// by the window's 导出压制视频…: FFmpeg's filters and encoders are then never loaded
// by the other commands. burn() loads it (once) and runs |request| in the calling
// thread, returning when the new video is in place, or when it failed or was
// stopped: then nothing is left under the output's name, and a file that was there
// is as it was.
namespace BurnerLibrary {

BurnOutcome burn(const BurnRequest &request, BurnObserver &observer);

// The entry point the library exports, with C linkage so it is found by name.
using Entry = void (*)(const BurnRequest *, BurnObserver *, BurnOutcome *);
constexpr char entryName[] = "cuelineBurn";

} // namespace BurnerLibrary

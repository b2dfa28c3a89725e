#pragma once

#include <QString>

// Ten seconds of ffmpeg's testsrc2 picture, 1280x720 at 25 frames a second in
// H.264, with a 440 Hz sine as its AAC sound: made by the ffmpeg program the first
// time it is needed and kept with the other generated inputs.
QString testVideo();

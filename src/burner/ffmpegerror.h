#pragma once

#include <QString>

// FFmpeg's words for the error code |code| (a negative AVERROR value).
QString ffmpegError(int code);

#pragma once

#include "videokeyframes.h"

#include <atomic>
#include <functional>

// 检测镜头切换: decodes the video track at low resolution and asks libavfilter's
// scdet where the picture changes as at a cut. The frames found (frame 0 always
// among them) come in |keyframes|. Blocks; meant for a worker thread. Reports the
// share of the video read, 0 to 100, through |progress| on the calling thread,
// and stops soon after |cancel| (|error| then says so).
// |threshold| is scdet's, 0 to 100: lower finds softer cuts.
VideoFrames detectSceneChanges(const QString &path, const std::atomic<bool> &cancel,
                               const std::function<void(int percent)> &progress = {},
                               double threshold = 10.0);

#pragma once

#include "timing/framerate.h"

#include <QList>
#include <QString>

#include <atomic>
#include <optional>

// What a video file says about its frames: the rate of its first video track and
// where its keyframes are.
struct VideoFrames
{
    // The average rate; for a variable rate, the average all frame rules use.
    std::optional<FrameRate> rate;
    bool variableRate = false;
    QList<qint64> keyframes; // frame numbers, ascending
    // Empty when read; otherwise, in Chinese, why nothing could be had.
    QString error;
};

// The video track's rate, from the file's header (a quick read). |error| set when
// the file has no video track or cannot be read.
VideoFrames readVideoRate(const QString &path);

// The rate and the keyframes, from the packets' key flags as the container gives
// them: no frame is decoded, so a long episode takes a moment. A file whose
// packets carry no timestamps or no key flags says so in |error|: its cuts can
// still be found by decoding (scene detection). Stops soon after |cancel|.
VideoFrames readIndexKeyframes(const QString &path, const std::atomic<bool> &cancel);

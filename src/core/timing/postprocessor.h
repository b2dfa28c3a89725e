#pragma once

#include "timing/framerate.h"
#include "timing/timespan.h"

#include <QList>

#include <optional>
#include <vector>

// 时间轴后处理: the rules a timer runs over lines after rough timing. Each rule has
// its own switch; they run in this order over the lines sorted by start:
// 1. lead-in: each start earlier by leadInMs, but not before the end of the line
//    before it (unless the two already overlapped) nor below zero;
// 2. lead-out: each end later by leadOutMs, but not past the (new) start of the
//    next line (unless they already overlapped);
// 3. linking: a gap to the next line of at most linkThresholdMs (and more than
//    none) is closed: the end meets the next start, or with linkGapFrames > 0 the
//    gap becomes that many frames (when a frame rate is known);
// 4. keyframe snapping: a start moves to the nearest keyframe from
//    startBeforeMs before it to startAfterMs after it; an end likewise with its
//    own zones;
// 5. minimum duration: a shorter line ends minDurationMs after its start, but not
//    past the start of the next line when it ended before it.
// A line the rules would leave ending before it starts keeps its old times and is
// counted as left out.
struct PostProcessSettings
{
    bool leadIn = true;
    qint64 leadInMs = 100;
    bool leadOut = true;
    qint64 leadOutMs = 300;
    bool link = true;
    qint64 linkThresholdMs = 500;
    int linkGapFrames = 0;
    bool snapToKeyframes = true;
    qint64 startBeforeMs = 250;
    qint64 startAfterMs = 100;
    qint64 endBeforeMs = 100;
    qint64 endAfterMs = 300;
    bool minDuration = false;
    qint64 minDurationMs = 700;

    friend bool operator==(const PostProcessSettings &, const PostProcessSettings &) = default;
};

struct PostProcessResult
{
    std::vector<TimeSpan> spans; // in the order given
    // How many lines each rule changed (a line changed by two rules counts in both).
    int leadInChanged = 0;
    int leadOutChanged = 0;
    int linkChanged = 0;
    int keyframeChanged = 0;
    int minDurationChanged = 0;
    int leftOut = 0;
};

// |keyframesMs| are keyframe times, sorted. |rate| is needed only for a link gap in
// frames; without one that gap is none.
PostProcessResult postProcess(const std::vector<TimeSpan> &spans,
                              const PostProcessSettings &settings,
                              const std::vector<qint64> &keyframesMs,
                              std::optional<FrameRate> rate);

#pragma once

#include "timing/postprocessor.h"
#include "timing/timingpasses.h"

// The post-processor over the lines of |rows|, as changes for one undo step. A line
// whose times are no times takes no part and counts as left out.
struct PostProcessPass
{
    TimingPasses::Result result;
    PostProcessResult counts; // spans unused here: the changes carry them
};

PostProcessPass postProcessLines(const LineList &lines, const QList<int> &rows,
                                 const PostProcessSettings &settings,
                                 const std::vector<qint64> &keyframesMs,
                                 std::optional<FrameRate> rate);

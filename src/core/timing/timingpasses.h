#pragma once

#include "model/subtitledata.h"
#include "rules/timeshift.h"
#include "timing/framerate.h"
#include "timing/retiming.h"
#include "timing/timespan.h"

#include <QList>

#include <functional>

// The frame and rate passes over the lines of |rows|, as changes the document
// applies in one undo step. No pass gives a line that ends before it starts: such
// a line, and one whose times are no times, is left as it is and counted.
namespace TimingPasses {

struct Result
{
    TimeShift::TimeChanges changes;
    int leftOut = 0;
};

// Each row's span through |map|. A span that would start below zero starts at zero
// and keeps its duration.
Result mapped(const LineList &lines, const QList<int> &rows,
              const std::function<TimeSpan(TimeSpan)> &map);

// 提前/推后 N 帧: earlier when |frames| is negative. A line that would start before
// frame 0 starts there and keeps its length in frames.
Result shiftedByFrames(const LineList &lines, const QList<int> &rows, qint64 frames,
                       FrameRate rate);
// 对齐到帧.
Result alignedToFrames(const LineList &lines, const QList<int> &rows, FrameRate rate);
// 帧率转换.
Result rateConverted(const LineList &lines, const QList<int> &rows, FrameRate from, FrameRate to);
// 两点同步.
Result synced(const LineList &lines, const QList<int> &rows, const Retiming::LinearTimeMap &map);

// Every row, 0 to lines.size() - 1.
QList<int> allRows(const LineList &lines);

} // namespace TimingPasses

#pragma once

#include "model/subtitledata.h"
#include "timing/framerate.h"

#include <QString>

#include <optional>

// The retiming options of `cueline convert`: --fps-from A --fps-to B (帧率转换),
// --sync "LINE=TIME,LINE=TIME" (两点同步, LINE the line's number from 1 in the file,
// TIME the start it should have) and --shift-frames N --fps R. Given together they
// apply in that order, each to every line: a sync point's TIME is the start its
// line should have in the end.
namespace CommandLine {

struct SyncPoint
{
    int line = 0; // from 1
    qint64 ms = 0;
};

struct RetimePlan
{
    std::optional<std::pair<FrameRate, FrameRate>> rateChange;
    std::optional<std::pair<SyncPoint, SyncPoint>> sync;
    qint64 shiftFrames = 0;
    std::optional<FrameRate> rate; // of --fps, for the shift

    bool isEmpty() const { return !rateChange && !sync && shiftFrames == 0; }
};

struct RetimeValues
{
    QString shiftFrames;
    QString fps;
    QString fpsFrom;
    QString fpsTo;
    QString sync;
};

// The plan the option values ask for; nothing, with |error| in Chinese, when one is
// malformed or lacks its partner (--shift-frames without --fps, --fps-from alone).
std::optional<RetimePlan> retimePlan(const RetimeValues &values, QString *error);

// Applies |plan| to |lines|. False with |error| set when a sync line does not exist
// or the two points make no usable line. |leftOut| counts the lines kept as they
// were (a time that is no time, or one that would end before it starts).
bool retime(LineList &lines, const RetimePlan &plan, int *leftOut, QString *error);

} // namespace CommandLine

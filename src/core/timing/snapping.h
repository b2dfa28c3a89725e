#pragma once

#include "model/subtitledata.h"
#include "timing/framerate.h"

#include <QSettings>

#include <optional>
#include <vector>

// Where a dragged or playhead time snaps to: the nearest keyframe or edge of a
// neighbouring line (the lines just before and after in the list) within a
// distance the user sets, in milliseconds or in frames.
namespace Snapping {

struct Settings
{
    // Off until the user turns it on: a time set from the playhead stays exactly
    // there unless the user asked for snapping.
    bool enabled = false;
    qint64 distance = 150;
    bool inFrames = false; // distance counts frames rather than milliseconds

    // The distance in ms; frames need |rate| (without one, frames count 40 ms each).
    qint64 distanceMs(std::optional<FrameRate> rate) const;

    static Settings load(QSettings &settings);
    void save(QSettings &settings) const;
    friend bool operator==(const Settings &, const Settings &) = default;
};

// The nearest of |keyframesMs| (ascending) and |edgesMs| within |distanceMs| of
// |ms|; nothing when none is that near. The earlier one wins a tie.
std::optional<qint64> target(qint64 ms, const std::vector<qint64> &keyframesMs,
                             const std::vector<qint64> &edgesMs, qint64 distanceMs);

// The starts and ends of the lines beside |row| (row - 1 and row + 1).
std::vector<qint64> neighbourEdges(const LineList &lines, int row);

} // namespace Snapping

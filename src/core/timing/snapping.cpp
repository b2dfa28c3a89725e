/*
 * Finds the time a moved point should snap to, and stores the user's snapping choices. The caller
 * turns the set distance into milliseconds, gathers the edges of the neighbouring lines and passes
 * both to the search, which measures each candidate against the best so far.
 */
#include "snapping.h"

#include "rules/timeshift.h"

#include <algorithm>

namespace Snapping {
namespace {

const QString enabledKey = QStringLiteral("timingSnap/enabled");
const QString distanceKey = QStringLiteral("timingSnap/distance");
const QString unitKey = QStringLiteral("timingSnap/unit");

// Replaces the best only when the candidate is nearer, or as near and earlier. For 1000 with a
// distance of 150, 1100 is taken first, then 900 replaces it because both are 100 away.
void consider(std::optional<qint64> &best, qint64 candidate, qint64 ms, qint64 distanceMs)
{
    const qint64 away = std::abs(candidate - ms);
    if (away > distanceMs)
        return;
    if (!best || away < std::abs(*best - ms) || (away == std::abs(*best - ms) && candidate < *best))
        best = candidate;
}

} // namespace

qint64 Settings::distanceMs(std::optional<FrameRate> rate) const
{
    if (!inFrames)
        return distance;
    return rate ? FrameMath::framesDurationMs(distance, *rate) : distance * 40;
}

Settings Settings::load(QSettings &settings)
{
    Settings loaded;
    loaded.enabled = settings.value(enabledKey, loaded.enabled).toBool();
    bool ok = false;
    const qint64 distance = settings.value(distanceKey).toLongLong(&ok);
    // A stored distance that is missing, unreadable or outside 0 to 10000 leaves the default.
    if (ok && distance >= 0 && distance <= 10000)
        loaded.distance = distance;
    loaded.inFrames = settings.value(unitKey).toString() == u"frames";
    return loaded;
}

void Settings::save(QSettings &settings) const
{
    settings.setValue(enabledKey, enabled);
    settings.setValue(distanceKey, distance);
    settings.setValue(unitKey, inFrames ? QStringLiteral("frames") : QStringLiteral("ms"));
}

std::optional<qint64> target(qint64 ms, const std::vector<qint64> &keyframesMs,
                             const std::vector<qint64> &edgesMs, qint64 distanceMs)
{
    std::optional<qint64> best;
    // In an ascending list only the first keyframe at or after the time and the one just before it
    // can be nearest. An unsorted list would break this search.
    const auto after = std::lower_bound(keyframesMs.begin(), keyframesMs.end(), ms);
    if (after != keyframesMs.end())
        consider(best, *after, ms, distanceMs);
    if (after != keyframesMs.begin())
        consider(best, *std::prev(after), ms, distanceMs);
    // Edges need no order, as each one is measured.
    for (const qint64 edge : edgesMs)
        consider(best, edge, ms, distanceMs);
    return best;
}

std::vector<qint64> neighbourEdges(const LineList &lines, int row)
{
    std::vector<qint64> edges;
    for (const int neighbour : {row - 1, row + 1}) {
        if (neighbour < 0 || neighbour >= lines.size())
            continue;
        for (const QString &time : {lines.at(neighbour).FromTime(), lines.at(neighbour).ToTime()})
            if (const std::optional<qint64> ms = TimeShift::timeInMs(time))
                edges.push_back(*ms);
    }
    return edges;
}

} // namespace Snapping

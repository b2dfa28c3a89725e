#pragma once

#include "lineeditrecord.h"

#include "rules/timeshift.h"

#include <vector>

// The document's form of a time-shifting pass: one value change per time that moves.
inline std::vector<LineValueChange> lineValueChanges(const TimeShift::TimeChanges &changes)
{
    std::vector<LineValueChange> values;
    values.reserve(size_t(changes.size()) * 2);
    for (const TimeShift::TimeChange &change : changes) {
        if (!change.fromTime.isNull())
            values.push_back({change.row, SubtitleModel::Property::FromTime, {}, change.fromTime});
        if (!change.toTime.isNull())
            values.push_back({change.row, SubtitleModel::Property::ToTime, {}, change.toTime});
    }
    return values;
}

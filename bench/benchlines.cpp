#include "benchlines.h"

#include "model/timecode.h"

#include <algorithm>

LineList evenlySpacedLines(int count)
{
    LineList lines;
    lines.reserve(count);
    // Three seconds apart, closer where that would run past the latest time: lines
    // held at 99:59:59,999 would measure that limit instead of the operation.
    const qint64 spacing = std::min<qint64>(3000, (TimeCode::maxMs - 3000) / std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        SubtitleModel line;
        line.setFromTime(TimeCode::convertTimeToString(qint64(i) * spacing));
        line.setToTime(TimeCode::convertTimeToString(qint64(i) * spacing + spacing * 5 / 6));
        line.setSubtitleString(QStringLiteral("第%1行字幕 line %1").arg(i));
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QStringLiteral(""));
        lines.append(line);
    }
    return lines;
}

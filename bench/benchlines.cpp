#include "benchlines.h"

#include "model/timecode.h"

LineList evenlySpacedLines(int count)
{
    LineList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        SubtitleModel line;
        line.setFromTime(TimeCode::convertTimeToString(qint64(i) * 3000));
        line.setToTime(TimeCode::convertTimeToString(qint64(i) * 3000 + 2500));
        line.setSubtitleString(QStringLiteral("第%1行字幕 line %1").arg(i));
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QStringLiteral(""));
        lines.append(line);
    }
    return lines;
}

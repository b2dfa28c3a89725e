/*
 * Turns plain text into subtitle lines with zero times, and tells such lines from timed ones.
 */
#include "scriptimport.h"

#include "rules/timeshift.h"

namespace ScriptImport {

LineList untimedLines(QStringView text, const QString &styleName)
{
    LineList lines;
    const QString zero = QStringLiteral("00:00:00,000");
    for (QStringView row : text.split(u'\n')) {
        // Trimming also drops the carriage return that a Windows line end leaves after the split
        // at the line feed.
        row = row.trimmed();
        if (row.isEmpty())
            continue;
        SubtitleModel line;
        line.setFromTime(zero);
        line.setToTime(zero);
        line.setSubtitleString(row.toString());
        line.setStyleName(styleName);
        line.setCurrentScroll(QString());
        lines.append(line);
    }
    return lines;
}

bool isUntimed(const SubtitleModel &line)
{
    // A time that cannot be read counts as zero here.
    return TimeShift::timeInMs(line.FromTime()).value_or(0) == 0 &&
           TimeShift::timeInMs(line.ToTime()).value_or(0) == 0;
}

} // namespace ScriptImport

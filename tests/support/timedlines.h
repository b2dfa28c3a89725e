/*
 * Turns compact literals into subtitle lines for tests: timedLine sets the given strings on a
 * fresh SubtitleModel, and timedLines appends the results in the order given.
 */
#pragma once

#include "model/subtitledata.h"

#include <initializer_list>

// Lines numbered from 1 in style Default, each with its times and text.
struct TimedLine
{
    const char16_t *from;
    const char16_t *to;
    // Empty when left out, so a case about times can give two strings.
    const char16_t *text = u"";
};

inline SubtitleModel timedLine(const TimedLine &timed, int number = 1)
{
    SubtitleModel line;
    line.setFromTime(QString::fromUtf16(timed.from));
    line.setToTime(QString::fromUtf16(timed.to));
    line.setSubtitleString(QString::fromUtf16(timed.text));
    line.setStyleName(QStringLiteral("Default"));
    line.setCurrentScroll(QStringLiteral(""));
    return line;
}

inline LineList timedLines(std::initializer_list<TimedLine> lines)
{
    LineList list;
    for (const TimedLine &timed : lines)
        list.append(timedLine(timed, int(list.size()) + 1));
    return list;
}

#pragma once

#include "model/linetime.h"

#include <QStringView>

// The reader's and the writer's ASS times, written straight into the text they build.
namespace AssTime {

inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The TimeCode of an ASS Start or End field (see AssFormat::timeCodeFromAssTime) into
// the 12 characters at |out|; false when the field is not a time.
bool timeCodeFrom(QStringView assTime, char16_t *out);

// The ASS time of a TimeCode: at most 11 characters at |p|; returns their end.
char16_t *putAssTime(char16_t *p, QStringView timeCode);

// The same for a line's time: a plain one from its number, any other from |text|.
char16_t *putAssTime(char16_t *p, LineTime time, QStringView text);

} // namespace AssTime

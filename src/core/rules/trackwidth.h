#pragma once

#include <QStringView>

// How long a line's rows read, per track of a bilingual line. The rows with Han or
// kana (the Chinese track, Japanese too) are measured as ReadingWidth measures
// them; the rows with letters of other scripts only (the other track, mostly
// Latin) are counted in characters, spaces included, as Latin subtitles are. A row
// of neither (punctuation, digits) counts with the Chinese track. Override blocks
// count nothing; rows break at a line end and "\N".
namespace TrackWidth {

struct Measure
{
    double chineseWidestRow = 0;
    double chineseTotal = 0;
    int otherWidestRow = 0;
    int otherTotal = 0;
};

Measure measure(QStringView text, double latinWidth = 0.5);

// Whether |text| may hold a row of the other track: it has a letter outside the
// CJK blocks. Without one, measure() is ReadingWidth's widest row and total.
bool mayHoldOtherTrack(QStringView text);

} // namespace TrackWidth

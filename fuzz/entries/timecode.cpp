// The conversions between time texts and milliseconds, and between the SRT and
// ASS forms of a time, as the readers, writers and time shifting use them.
#include "fuzzentries.h"
#include "fuzzinput.h"

#include "batch/subtitlelines.h"
#include "formats/assformat.h"
#include "model/timecode.h"
#include "rules/timeshift.h"

namespace FuzzEntries {
namespace {

void checkMilliseconds(qint64 ms)
{
    const QString text = TimeCode::convertTimeToString(ms);
    FUZZ_CHECK(text.size() == 12);
    const qint64 shown = TimeCode::clampedMs(ms);
    FUZZ_CHECK(TimeCode::convertStringTosmTime(text) == shown);
    FUZZ_CHECK(TimeShift::timeInMs(text) == shown);
    // The ASS form keeps hundredths; reading it back loses only the last digit.
    const QString assTime = AssFormat::assTimeFromTimeCode(text);
    FUZZ_CHECK(AssFormat::timeCodeFromAssTime(assTime) == text.left(11) + u'0');
    // The batch converter's pair (its reader turns "." into "," first).
    const QString batchAss = SubtitleLinesText::assTimeFromSrt(text);
    FUZZ_CHECK(SubtitleLinesText::srtTimeFromAss(QString(batchAss).replace(u'.', u',')) ==
               text.left(11) + u'0');
}

void checkText(const QString &text, qint64 difference)
{
    TimeCode::convertStringTosmTime(text);
    const QString fromAss = AssFormat::timeCodeFromAssTime(text);
    FUZZ_CHECK(fromAss.isEmpty() || fromAss.size() == 12);
    if (!fromAss.isEmpty())
        FUZZ_CHECK(AssFormat::timeCodeFromAssTime(AssFormat::assTimeFromTimeCode(fromAss)) ==
                   fromAss.left(11) + u'0');
    AssFormat::assTimeFromTimeCode(text);
    SubtitleLinesText::srtTimeFromAss(text);
    const QString assTime = SubtitleLinesText::assTimeFromSrt(text);
    FUZZ_CHECK(assTime.isEmpty() == (text.size() < 11));

    SubtitleModel line;
    line.setFromTime(text);
    line.setToTime(text);
    const TimeShift::TimeChanges changes =
        TimeShift::moveLines(LineList{line}, TimeShift::RowRange{0, 0}, difference);
    FUZZ_CHECK(changes.size() == (TimeShift::timeInMs(text) ? 1 : 0));
    for (const TimeShift::TimeChange &change : changes)
        FUZZ_CHECK(change.fromTime.size() == 12 && change.toTime.size() == 12);
}

} // namespace

void timeCode(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const qint64 number = input.number(input.count() - 1);
    for (qsizetype n = 0; n < input.count(); ++n)
        checkText(input.text(n), number);
    checkMilliseconds(number);
    checkMilliseconds(qint64(qHash(input.bytes(0))));
}

} // namespace FuzzEntries

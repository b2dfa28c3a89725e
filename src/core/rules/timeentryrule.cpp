#include "timeentryrule.h"

#include "timeshift.h"

#include <QStringView>

#include <algorithm>
#include <optional>

namespace TimeEntryRule {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters an edit put in: what lies between the common start and the common
// end of the two texts. Within a run of equal characters the span may sit elsewhere
// than the edit did, but it holds the same characters.
QStringView insertedSpan(QStringView before, QStringView after)
{
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < common && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < common - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    return after.sliced(head, after.size() - head - tail);
}

bool insertsNonDigit(QStringView before, QStringView after)
{
    const QStringView inserted = insertedSpan(before, after);
    return std::any_of(inserted.begin(), inserted.end(), [](QChar c) { return !isAsciiDigit(c); });
}

bool containsLetterOrMark(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(text.at(i), text.at(++i));
        if (QChar::isLetter(c) || QChar::isMark(c))
            return true;
    }
    return false;
}

void removeAt(QString &text, int at)
{
    if (at >= 0 && at < text.size())
        text.remove(at, 1);
}

void insertAt(QString &text, int at, QChar c)
{
    if (at >= 0 && at <= text.size())
        text.insert(at, c);
}

// A character was added at p - 1: it takes the place of the one it pushed right.
TimeEntryText overtype(QString text, int p)
{
    int cursor = p;
    removeAt(text, p);
    if (p == 2 || p == 5 || p == 8)
        cursor = p + 1; // hours, minutes or seconds complete: step over the separator
    if (p == 3 || p == 6) {
        removeAt(text, p - 1);
        insertAt(text, p - 1, u':');
    }
    if (p == 9) {
        removeAt(text, 8);
        insertAt(text, 8, u',');
    }
    if (containsLetterOrMark(text)) {
        removeAt(text, p - 1);
        if (p == 2 || p == 5 || p == 8 || p == 12)
            insertAt(text, p - 1, u'0');
    }
    return {text, cursor};
}

// One character was removed at p: a digit comes back as 0, a separator as itself.
TimeEntryText restoreRemoved(QString text, int p)
{
    QChar filler = u'0';
    if (p == 2 || p == 5)
        filler = u':';
    else if (p == 8)
        filler = u',';
    insertAt(text, p, filler);
    return {text, p};
}

// The whole text replaced by digits (select all, then type or paste): the digits
// are typed over a zero time from its start.
TimeEntryText typedOverZero(QStringView digits)
{
    QString text = QStringLiteral("00:00:00,000");
    int cursor = 0;
    for (const QChar digit : digits) {
        if (cursor >= timeLength)
            break;
        text[cursor++] = digit;
        if (cursor == 2 || cursor == 5 || cursor == 8)
            ++cursor;
    }
    return {text, cursor};
}

bool isSeparatorAt(int position)
{
    return position == 2 || position == 5 || position == 8;
}

bool hasTimeLayout(QStringView text)
{
    return text.size() == timeLength && text.at(2) == u':' && text.at(5) == u':' &&
           (text.at(8) == u',' || text.at(8) == u'.');
}

// What a change over a selection put in its place: nothing when the change did more
// than replace the selection (a drag within the field, say).
std::optional<QStringView> replacingSelection(const TimeEntryText &before, QStringView after)
{
    const QStringView text = before.text;
    const int start = before.selectionStart;
    const int end = start + before.selectionLength;
    if (start < 0 || end > text.size())
        return std::nullopt;
    const qsizetype kept = text.size() - end;
    const qsizetype inserted = after.size() - start - kept;
    if (inserted < 0 || after.first(start) != text.first(start) ||
        after.last(kept) != text.last(kept))
        return std::nullopt;
    return after.sliced(start, inserted);
}

// The digits typed over the selected piece of a time: the selected digits become 0,
// then the typed ones are written from the selection's start, stepping over the
// separators; the insertion point follows the last one.
TimeEntryText typedOverSelection(const TimeEntryText &before, QStringView digits)
{
    QString text = before.text;
    const int start = before.selectionStart;
    for (int at = start; at < start + before.selectionLength; ++at) {
        if (!isSeparatorAt(at))
            text[at] = u'0';
    }
    int cursor = start;
    for (const QChar digit : digits) {
        if (isSeparatorAt(cursor))
            ++cursor;
        if (cursor >= timeLength)
            break;
        text[cursor++] = digit;
    }
    if (!digits.isEmpty() && isSeparatorAt(cursor))
        ++cursor;
    return {text, cursor};
}

bool isDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

TimeEntryText applyLengthRule(const TimeEntryText &after)
{
    const qsizetype length = after.text.size();
    if (length > timeLength) {
        if (after.cursor <= timeLength)
            return overtype(after.text, after.cursor);
        QString text = after.text;
        removeAt(text, timeLength); // typed after the last digit
        return {text, after.cursor};
    }
    if (length == timeLength - 1)
        return restoreRemoved(after.text, after.cursor);
    if (isDigits(after.text))
        return typedOverZero(after.text);
    return {QStringLiteral("00:00:00,000"), after.cursor};
}

} // namespace

TimeEntryText reformat(const TimeEntryText &before, const TimeEntryText &after)
{
    if (insertsNonDigit(before.text, after.text))
        return before;
    const std::optional<QStringView> replacement =
        before.selectionLength > 0 && hasTimeLayout(before.text)
            ? replacingSelection(before, after.text)
            : std::nullopt;
    if (replacement && !replacement->isEmpty() && !isDigits(*replacement))
        return before;
    TimeEntryText result =
        replacement ? typedOverSelection(before, *replacement) : applyLengthRule(after);
    result.cursor = std::clamp(result.cursor, 0, int(result.text.size()));
    return result;
}

bool isCompleteTime(QStringView text)
{
    return text.size() == timeLength && TimeShift::timeInMs(text).has_value();
}

} // namespace TimeEntryRule

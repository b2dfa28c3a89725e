// The time entry fields' rule, fed what a user's edits can produce.
#include "fuzzentries.h"
#include "fuzzinput.h"

#include "rules/timeentryrule.h"

namespace FuzzEntries {
namespace {

bool isTimeLayout(const QString &text)
{
    if (text.size() != TimeEntryRule::timeLength)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool ok = i == 2 || i == 5 ? c == u':' : i == 8 ? c == u',' : c >= u'0' && c <= u'9';
        if (!ok)
            return false;
    }
    return true;
}

// A field that shows a time stays a time whatever single key is pressed at any
// insertion point: a digit typed, a character deleted, anything else typed.
void checkSingleKeys(const QString &time, int cursor, QChar typed)
{
    const TimeEntryText before{time, cursor};
    QString inserted = time;
    inserted.insert(cursor, typed);
    const TimeEntryText afterTyping = TimeEntryRule::reformat(before, {inserted, cursor + 1});
    FUZZ_CHECK(isTimeLayout(afterTyping.text));
    if (typed < u'0' || typed > u'9')
        FUZZ_CHECK(afterTyping == before);
    if (cursor > 0) { // backspace
        QString removed = time;
        removed.remove(cursor - 1, 1);
        FUZZ_CHECK(isTimeLayout(TimeEntryRule::reformat(before, {removed, cursor - 1}).text));
    }
    if (cursor < time.size()) { // delete
        QString removed = time;
        removed.remove(cursor, 1);
        FUZZ_CHECK(isTimeLayout(TimeEntryRule::reformat(before, {removed, cursor}).text));
    }
}

// Any digits laid out as a time.
QString timeFrom(const QString &digits)
{
    QString time = QStringLiteral("00:00:00,000");
    int at = 0;
    for (const QChar c : digits) {
        while (at < time.size() && (at == 2 || at == 5 || at == 8))
            ++at;
        if (at >= time.size())
            break;
        if (c >= u'0' && c <= u'9')
            time[at++] = c;
    }
    return time;
}

} // namespace

void timeEntry(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    // Arbitrary texts, as a paste or a program could leave them, with insertion
    // points inside them, as a field keeps them.
    const auto within = [](const QString &text, qint64 cursor) {
        return int(qBound(qint64(0), cursor, qint64(text.size())));
    };
    const QString beforeText = input.text(0);
    const QString afterText = input.text(2, beforeText);
    const TimeEntryText before{beforeText, within(beforeText, input.number(1))};
    const TimeEntryText after{afterText, within(afterText, input.number(3, before.cursor))};
    const TimeEntryText result = TimeEntryRule::reformat(before, after);
    FUZZ_CHECK(result.cursor >= 0 && result.cursor <= result.text.size());

    const QString time = timeFrom(input.text(0));
    const QString keys = input.text(1, QStringLiteral("5"));
    for (int cursor = 0; cursor <= time.size(); ++cursor)
        checkSingleKeys(time, cursor, keys.isEmpty() ? QChar(u'5') : keys.at(0));
}

} // namespace FuzzEntries

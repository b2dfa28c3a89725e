#pragma once

#include <QString>
#include <QStringView>

// A time entry field's text with its insertion point (a position in UTF-16 units).
struct TimeEntryText
{
    QString text;
    int cursor = 0;
    friend bool operator==(const TimeEntryText &, const TimeEntryText &) = default;
};

// How a time entry field keeps "HH:MM:SS,mmm" while the user types: a typed digit
// overwrites the digit at the insertion point, the separators cannot be typed over or
// deleted, a deleted digit becomes 0, and any other edit resets the field to
// 00:00:00,000. The fields call this after every change the user makes.
namespace TimeEntryRule {

inline constexpr int timeLength = 12;

// before: the field's text and insertion point before the change; after: the same
// after it. Returns the text the field shows and where its insertion point goes.
// An edit that inserts anything but ASCII digits is refused: the result is before.
TimeEntryText reformat(const TimeEntryText &before, const TimeEntryText &after);

// Whether a field's text is a whole time to apply: the full "HH:MM:SS,mmm" form.
bool isCompleteTime(QStringView text);

} // namespace TimeEntryRule

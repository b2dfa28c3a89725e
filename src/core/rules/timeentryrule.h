#pragma once

#include <QString>
#include <QStringView>

// A time entry field's text with its insertion point and its selection (positions
// in UTF-16 units; no selection when selectionLength is 0).
struct TimeEntryText
{
    QString text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;
    friend bool operator==(const TimeEntryText &, const TimeEntryText &) = default;
};

// How a time entry field keeps "HH:MM:SS,mmm" while the user types: a typed digit
// overwrites the digit at the insertion point, the separators cannot be typed over or
// deleted, a deleted digit becomes 0. Digits typed or pasted over a selection take
// the places of the selected digits in order (and of the digits after them, when
// there are more), the selected digits left over become 0, and the separators stay.
// Any other edit resets the field to 00:00:00,000. The fields call this after every
// change the user makes.
namespace TimeEntryRule {

inline constexpr int timeLength = 12;

// before: the field's text, insertion point and selection before the change; after:
// the text and insertion point after it. Returns the text the field shows and where its insertion
// point goes. An edit that inserts anything but ASCII digits is refused: the result is before.
TimeEntryText reformat(const TimeEntryText &before, const TimeEntryText &after);

// Whether a field's text is a whole time to apply: the full "HH:MM:SS,mmm" form.
bool isCompleteTime(QStringView text);

} // namespace TimeEntryRule

#include "rules/timeentryrule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

enum class Key { Type, Backspace, Delete };

// One user edit of a field: the text with its insertion point (and selection end,
// when something is selected), what the user does, and what the field then shows.
struct EntryCase
{
    const char *name;
    const char16_t *text;
    int cursor;
    Key key;
    const char16_t *typed = u""; // typed or pasted characters
    int selectionEnd = -1;
    const char16_t *shown = nullptr;
    int shownCursor = 0;
    friend std::ostream &operator<<(std::ostream &out, const EntryCase &c) { return out << c.name; }
};

// What the text system hands over: the text and insertion point after the edit.
TimeEntryText edited(const EntryCase &c)
{
    QString text = QString::fromUtf16(c.text);
    int at = c.cursor;
    if (c.selectionEnd > c.cursor) {
        text.remove(at, c.selectionEnd - at);
    } else if (c.key == Key::Backspace && at > 0) {
        text.remove(--at, 1);
    } else if (c.key == Key::Delete && at < text.size()) {
        text.remove(at, 1);
    }
    if (c.key == Key::Type) {
        const QString typed = QString::fromUtf16(c.typed);
        text.insert(at, typed);
        at += int(typed.size());
    }
    return {text, at};
}

} // namespace

class TimeEntryEdits : public testing::TestWithParam<EntryCase>
{
};

TEST_P(TimeEntryEdits, LeaveTheFieldAsExpected)
{
    const EntryCase &c = GetParam();
    const int selected = std::max(c.selectionEnd - c.cursor, 0);
    const TimeEntryText before{QString::fromUtf16(c.text), c.cursor, c.cursor, selected};
    const TimeEntryText shown = TimeEntryRule::reformat(before, edited(c));
    EXPECT_EQ(shown.text, QString::fromUtf16(c.shown));
    EXPECT_EQ(shown.cursor, c.shownCursor);
}

constexpr const char16_t *zero = u"00:00:00,000";
constexpr const char16_t *sample = u"12:34:56,789";

// Typed digits overwrite, and step over a separator once hours, minutes or seconds
// are complete; a digit typed at a separator or after the end changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Typing, TimeEntryEdits,
    testing::Values(EntryCase{"FirstDigit", zero, 0, Key::Type, u"1", -1, u"10:00:00,000", 1},
                    EntryCase{"HoursCompleteStepsOverColon", u"10:00:00,000", 1, Key::Type, u"2",
                              -1, u"12:00:00,000", 3},
                    EntryCase{"AfterColon", zero, 3, Key::Type, u"4", -1, u"00:40:00,000", 4},
                    EntryCase{"MinutesComplete", zero, 4, Key::Type, u"5", -1, u"00:05:00,000", 6},
                    EntryCase{"SecondsComplete", zero, 7, Key::Type, u"9", -1, u"00:00:09,000", 9},
                    EntryCase{"LastDigit", zero, 11, Key::Type, u"9", -1, u"00:00:00,009", 12},
                    EntryCase{"AtFirstColon", zero, 2, Key::Type, u"7", -1, zero, 3},
                    EntryCase{"AtSecondColon", zero, 5, Key::Type, u"7", -1, zero, 6},
                    EntryCase{"AtComma", zero, 8, Key::Type, u"7", -1, zero, 9},
                    EntryCase{"AfterLastDigit", zero, 12, Key::Type, u"7", -1, zero, 12},
                    EntryCase{"IntoEmptyField", u"", 0, Key::Type, u"5", -1, u"50:00:00,000", 1},
                    EntryCase{"OverEverythingKeepsTheDigit", sample, 0, Key::Type, u"5", 12,
                              u"50:00:00,000", 1},
                    EntryCase{"DigitsPastedOverEverything", sample, 0, Key::Type, u"0130", 12,
                              u"01:30:00,000", 6},
                    EntryCase{"PastingTwoDigitsLeavesThirteen", zero, 0, Key::Type, u"12", -1,
                              u"120:00:00,000", 3},
                    EntryCase{"DeletingFromThirteenResets", u"120:00:00,000", 3, Key::Backspace,
                              u"", -1, zero, 2}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

// A removed digit comes back as 0, a removed separator as itself.
INSTANTIATE_TEST_SUITE_P(
    Deleting, TimeEntryEdits,
    testing::Values(
        EntryCase{"BackspaceOverColon", sample, 3, Key::Backspace, u"", -1, sample, 2},
        EntryCase{"BackspaceOverHourDigit", sample, 2, Key::Backspace, u"", -1, u"10:34:56,789", 1},
        EntryCase{"BackspaceOverComma", sample, 9, Key::Backspace, u"", -1, sample, 8},
        EntryCase{"DeleteFirstDigit", sample, 0, Key::Delete, u"", -1, u"02:34:56,789", 0},
        EntryCase{"DeleteColon", sample, 5, Key::Delete, u"", -1, sample, 5},
        EntryCase{"DeleteComma", sample, 8, Key::Delete, u"", -1, sample, 8},
        EntryCase{"DeleteLastDigit", sample, 11, Key::Delete, u"", -1, u"12:34:56,780", 11}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

// Over a selection the typed digits take the selected digits' places in order, the
// selected digits left over become 0, and the separators stay.
INSTANTIATE_TEST_SUITE_P(
    OverASelection, TimeEntryEdits,
    testing::Values(
        EntryCase{"OneDigitOverOne", sample, 3, Key::Type, u"9", 4, u"12:94:56,789", 4},
        EntryCase{"LastDigitOfAPieceStepsOverTheSeparator", sample, 4, Key::Type, u"0", 5,
                  u"12:30:56,789", 6},
        EntryCase{"OneDigitOverTwo", sample, 6, Key::Type, u"7", 8, u"12:34:70,789", 7},
        EntryCase{"TwoDigitsPastedOverTwo", sample, 9, Key::Type, u"12", 11, u"12:34:56,129", 11},
        EntryCase{"AcrossASeparator", sample, 4, Key::Type, u"1", 7, u"12:31:06,789", 6},
        EntryCase{"MoreDigitsThanSelectedGoOn", sample, 0, Key::Type, u"0130", 1, u"01:30:56,789",
                  6},
        EntryCase{"PastTheLastDigitAreDropped", sample, 11, Key::Type, u"123", 12, u"12:34:56,781",
                  12},
        EntryCase{"DeletedDigitsBecomeZero", sample, 0, Key::Delete, u"", 2, u"00:34:56,789", 0},
        EntryCase{"BackspaceAcrossTheComma", sample, 7, Key::Backspace, u"", 10, u"12:34:50,089",
                  7},
        EntryCase{"SameDigitOverItself", zero, 4, Key::Type, u"0", 5, zero, 6},
        EntryCase{"LetterIsRefused", sample, 3, Key::Type, u"x", 4, sample, 3},
        EntryCase{"DigitsWithAColonAreRefused", sample, 3, Key::Type, u"4:5", 7, sample, 3}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

// Anything but ASCII digits is refused whole: the text and insertion point stay.
INSTANTIATE_TEST_SUITE_P(
    Refusing, TimeEntryEdits,
    testing::Values(EntryCase{"LetterInsideHours", sample, 1, Key::Type, u"a", -1, sample, 1},
                    EntryCase{"LetterAtStart", sample, 0, Key::Type, u"a", -1, sample, 0},
                    EntryCase{"Colon", sample, 2, Key::Type, u":", -1, sample, 2},
                    EntryCase{"Blank", sample, 4, Key::Type, u" ", -1, sample, 4},
                    EntryCase{"Minus", sample, 0, Key::Type, u"-", -1, sample, 0},
                    EntryCase{"FullWidthDigit", sample, 0, Key::Type, u"１", -1, sample, 0},
                    EntryCase{"CombiningMark", sample, 1, Key::Type, u"\u0301", -1, sample, 1},
                    EntryCase{"OutsideTheBasicPlane", sample, 1, Key::Type, u"😀", -1, sample, 1},
                    EntryCase{"PasteWithLetter", sample, 0, Key::Type, u"1a", -1, sample, 0},
                    EntryCase{"PastedTimeOverEverything", sample, 0, Key::Type, u"12:35:00,000", 12,
                              sample, 0},
                    EntryCase{"LetterOverEverything", sample, 0, Key::Type, u"x", 12, sample, 0},
                    EntryCase{"LetterIntoEmptyField", u"", 0, Key::Type, u"a", -1, u"", 0}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

// A digit typed into a text that already holds a letter (a time read from a file)
// drops the typed digit, and puts a 0 in its place only where a piece ends.
INSTANTIATE_TEST_SUITE_P(
    LettersAlreadyThere, TimeEntryEdits,
    testing::Values(
        EntryCase{"InsideHours", u"aa:02:03,004", 0, Key::Type, u"5", -1, u"a:02:03,004", 1},
        EntryCase{"EndOfHours", u"aa:02:03,004", 1, Key::Type, u"5", -1, u"a0:02:03,004", 3},
        EntryCase{"LastDigit", u"a0:00:00,000", 11, Key::Type, u"5", -1, u"a0:00:00,000", 12}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.name; });

TEST(TimeEntryRule, TypingThroughAWholeTimeFillsItIn)
{
    TimeEntryText field{QString::fromUtf16(zero), 0};
    for (QChar digit : u"013015250"_qs) {
        TimeEntryText after = field;
        after.text.insert(after.cursor, digit);
        ++after.cursor;
        field = TimeEntryRule::reformat(field, after);
    }
    EXPECT_EQ(field, (TimeEntryText{u"01:30:15,250"_qs, 12}));
}

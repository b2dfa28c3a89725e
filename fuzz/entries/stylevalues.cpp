// The style editor's value binding and the colour codec.
#include "fuzzentries.h"
#include "fuzzinput.h"

#include "styles/styleeditorrules.h"
#include "stylevalues/asscolour.h"
#include "stylevalues/stylecontrolvalues.h"

namespace FuzzEntries {
namespace {

bool isUpperHex(QStringView text)
{
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// Any text at all must give a valid colour in both forms, the empty text included, because the
// field is passed in without filtering.
void checkColourText(const QString &text)
{
    using AssColour::Form;
    for (const Form form : {Form::Style, Form::Tag}) {
        const QColor colour = AssColour::colorWithHexString(text, form);
        FUZZ_CHECK(colour.isValid());
        // Written and read again, a colour stays the same.
        const QString written = AssColour::changeUIColorToRGB(colour, form);
        // The tag form is two characters longer than the style form, so only the last six
        // characters are required to be upper-case hex digits.
        FUZZ_CHECK(written.size() == (form == Form::Tag ? 8 : 6));
        FUZZ_CHECK(isUpperHex(QStringView(written).right(6)));
        // The style form is written as six bare digits and needs its lead put back before it is
        // read: 0000FF becomes &H000000FF. The tag form is read as written.
        const QString readable = form == Form::Tag ? written : QStringLiteral("&H00") + written;
        FUZZ_CHECK(AssColour::colorWithHexString(readable, form) == colour);
    }
    const QString decimal = AssColour::getIntValueByHex(text);
    // The test is for null, not for empty: an empty text gives a null string, and other text must
    // give a number that fits 64 unsigned bits.
    FUZZ_CHECK(decimal.isNull() == text.isEmpty());
    if (!text.isEmpty()) {
        bool ok = false;
        decimal.toULongLong(&ok);
        FUZZ_CHECK(ok);
    }
}

} // namespace

void styleValues(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    // A style value text shown in the editor and saved untouched gives a value text
    // that shows and saves the same way again.
    StyleControlValues shown;
    shown.fromValueText(input.text(0));
    const QString saved = shown.toValueText();
    // Each of the 22 fields has a comma in front, the first included, so a field that let a comma
    // through would raise the count.
    FUZZ_CHECK(saved.startsWith(u',') && saved.count(u',') == 22);
    StyleControlValues again;
    again.fromValueText(saved);
    // The comparison is with the first values shown and not with the input text, which the first
    // pass may have normalised.
    FUZZ_CHECK(again == shown);
    FUZZ_CHECK(again.toValueText() == saved);

    const QString field = input.text(1, input.text(0));
    checkColourText(field);
    const AlignmentCell cell = AlignmentCell::fromField(field);
    FUZZ_CHECK(AlignmentCell::fromField(cell.toField()) == cell);
    const qint64 number = input.number(2);
    // The number is clamped while still 64 bits wide, so that the cast cannot wrap: 3000000000
    // becomes 2147483647.
    const QString hex = AssColour::ToHex(int(qBound(qint64(INT_MIN), number, qint64(INT_MAX))));
    FUZZ_CHECK(hex.size() == 2 && isUpperHex(hex));

    const int level = StyleEditorRules::levelFromAlphaText(field);
    FUZZ_CHECK(level >= StyleEditorRules::minimumLevel && level <= StyleEditorRules::maximumLevel);
    // Only the way from level to text and back has to be exact, since different texts may stand
    // for one level.
    FUZZ_CHECK(StyleEditorRules::levelFromAlphaText(StyleEditorRules::alphaTextFromLevel(level)) ==
               level);
    if (StyleEditorRules::isAcceptableStyleName(field))
        FUZZ_CHECK(!field.contains(u',') && !field.isEmpty());
}

} // namespace FuzzEntries

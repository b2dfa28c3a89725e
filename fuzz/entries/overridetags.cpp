// The line effect panel's rules over an override block, one per control.
#include "fuzzentries.h"
#include "fuzzinput.h"

#include "effects/overridetags.h"

#include <cmath>

namespace FuzzEntries {
namespace {

// "{" and "}" around tags with no further brace: the blocks the panel is given.
bool isWellFormed(const QString &block)
{
    return block.size() >= 2 && block.startsWith(u'{') && block.endsWith(u'}') &&
           block.count(u'{') == 1 && block.count(u'}') == 1;
}

// A value typed into a control can neither end a tag nor the block.
bool isPlainValue(const QString &value)
{
    return !value.contains(u'{') && !value.contains(u'}') && !value.contains(u'\\') &&
           !value.contains(u'&');
}

void checkBlock(const QString &block, bool wellFormed)
{
    if (wellFormed)
        FUZZ_CHECK(isWellFormed(block));
}

// Whether |changed| is |block| with one tag |name| (and the digits after it) taken
// out, or with those digits given the one digit of a switch ("\\i00" to "\\i1").
bool changesOneTag(const QString &block, const QString &changed, QStringView name)
{
    for (qsizetype at = block.indexOf(name); at >= 0; at = block.indexOf(name, at + 1)) {
        qsizetype end = at + name.size();
        // ASCII digits only, as a renderer reads them: "\\i߄" holds no number.
        while (end < block.size() && block.at(end) >= u'0' && block.at(end) <= u'9')
            ++end;
        if (QString(block).remove(at, end - at) == changed)
            return true;
        const qsizetype digits = end - at - name.size();
        for (const QString &digit : {QStringLiteral("0"), QStringLiteral("1")}) {
            if (QString(block).replace(at + name.size(), digits, digit) == changed)
                return true;
        }
    }
    return false;
}

using Switch = std::optional<QString> (*)(const QString &, bool);

void checkSwitch(Switch rule, QStringView tag, const QString &block, bool checked, bool wellFormed)
{
    const std::optional<QString> changed = rule(block, checked);
    if (!changed)
        return;
    checkBlock(*changed, wellFormed);
    if (changed->size() < block.size()) {
        // A shorter block has one whole tag taken out, its name and all its digits
        // ("\\i00", or a bare "\\i" that says nothing), or that tag's digits made one
        // ("\\i00" to "\\i1"), and nothing else (what is left may join into another
        // tag: "{\\b0b0}" gives "{\b0}").
        FUZZ_CHECK(changesOneTag(block, *changed, tag.chopped(1)));
    } else if (wellFormed) {
        // An appended tag is found again: clicking to the same state changes nothing.
        FUZZ_CHECK(rule(*changed, checked) == std::nullopt);
    }
}

} // namespace

void overrideTags(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QString block = input.text(0, QStringLiteral("{}"));
    const QString value = input.text(1, QStringLiteral("20"));
    const qint64 number = input.number(2, 50);
    const bool wellFormed = isWellFormed(block) && isPlainValue(value);

    checkBlock(OverrideTags::changeFont(block, value), wellFormed);
    checkBlock(OverrideTags::setFontSize(block, value), wellFormed);
    checkBlock(OverrideTags::setboderWidth(block, value), wellFormed);
    checkBlock(OverrideTags::setshadowWidth(block, value), wellFormed);
    checkBlock(OverrideTags::setPosXX(block, number), wellFormed);
    checkBlock(OverrideTags::setPosYY(OverrideTags::setPosXX(block, number), -number), wellFormed);
    checkBlock(OverrideTags::setCircleXX(block, number), wellFormed);
    checkBlock(OverrideTags::setCircly(block, number), wellFormed);
    checkBlock(OverrideTags::setCircz(block, number), wellFormed);

    // A colour set is the colour read back.
    const QString colour =
        QStringLiteral("&H%1").arg(quint32(number) & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper();
    using Setter = QString (*)(const QString &, const QString &);
    const std::pair<Setter, const char16_t *> colourTags[] = {
        {OverrideTags::setColor, u"1c"},
        {OverrideTags::setborderColor, u"3c"},
        {OverrideTags::setShadowColor, u"4c"},
    };
    for (const auto &[setter, tag] : colourTags) {
        OverrideTags::colourOf(block, tag);
        const QString coloured = setter(block, colour);
        checkBlock(coloured, isWellFormed(block));
        if (isWellFormed(block))
            FUZZ_CHECK(OverrideTags::colourOf(coloured, tag) == colour);
        setter(block, value);
    }

    for (const bool checked : {false, true}) {
        checkSwitch(OverrideTags::setItalic, u"\\i1", block, checked, wellFormed);
        checkSwitch(OverrideTags::setUnderline, u"\\u1", block, checked, wellFormed);
        checkSwitch(OverrideTags::setStrickout, u"\\s1", block, checked, wellFormed);
        checkSwitch(OverrideTags::setSoft, u"\\be1", block, checked, wellFormed);
        checkSwitch(OverrideTags::setBold, u"\\b0", block, checked, wellFormed);
    }
    const int row = int(number % 4);
    const int column = int((number / 4) % 4);
    if (const std::optional<QString> aligned = OverrideTags::setAlignment(block, row, column)) {
        checkBlock(*aligned, wellFormed);
        // Choosing the same cell again changes nothing. (Choosing the default cell
        // removes one tag, and what is left may join into another: "{\\an4an}".)
        if (wellFormed && aligned->size() >= block.size())
            FUZZ_CHECK(OverrideTags::setAlignment(*aligned, row, column).value_or(*aligned) ==
                       *aligned);
    }

    const double width = double(number) / 100;
    // A step never leaves a width below 0, and a step that moves it is taken.
    for (const double step : {0.5, -0.5}) {
        const std::optional<double> stepped = OverrideTags::stepWidth(width, step);
        if (stepped)
            FUZZ_CHECK(*stepped >= 0 && *stepped != width);
    }
    const QString shown = OverrideTags::widthText(width);
    FUZZ_CHECK(!shown.isEmpty());
    if (std::isfinite(width) && std::abs(width) < 1e12)
        FUZZ_CHECK(std::abs(shown.toDouble() - width) <= 0.005 + std::abs(width) * 1e-15);
}

} // namespace FuzzEntries

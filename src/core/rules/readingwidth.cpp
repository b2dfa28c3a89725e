/*
 * Measures a text in one pass: its rows, its widest row, its total width and whether anything in
 * it can be seen. Characters are classed by their Unicode properties through ICU, and a class
 * becomes a width only at the time of measuring, so one table serves any latinWidth. Override
 * blocks, row breaks and hard spaces are dealt with before a character is classed.
 */
#include "readingwidth.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <memory>

namespace ReadingWidth {

namespace {

enum class WidthClass : quint8 { Zero, Narrow, Wide, Letter };

WidthClass classify(char32_t character)
{
    const UChar32 c = UChar32(character);
    // Has to come first: a combining accent such as U+0301 has ambiguous East Asian width and
    // would count as Wide at the end.
    switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
        return WidthClass::Zero;
    default:
        break;
    }
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &error);
    // Asking for the script before the width makes half-width katakana count as a full character.
    if (script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA ||
        (script == USCRIPT_HANGUL && u_isalpha(c)))
        return WidthClass::Wide;
    const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    if (width == U_EA_WIDE || width == U_EA_FULLWIDTH)
        return WidthClass::Wide;
    // Tested before the ambiguous width, which Greek and Cyrillic letters have as well; curly
    // quotes and the ellipsis go on to count as Wide.
    if (u_isalnum(c))
        return WidthClass::Letter;
    return width == U_EA_AMBIGUOUS ? WidthClass::Wide : WidthClass::Narrow;
}

// A pass over a hundred thousand lines asks for millions of characters: the
// classes of the Basic Multilingual Plane are looked up once.
using BmpClasses = std::array<WidthClass, 0x10000>;

const BmpClasses &bmpClasses()
{
    // Built on first use, once even when several threads ask together.
    static const std::unique_ptr<BmpClasses> classes = [] {
        auto table = std::make_unique<BmpClasses>();
        for (char32_t c = 0; c < 0x10000; ++c)
            (*table)[c] = classify(c);
        return table;
    }();
    return *classes;
}

WidthClass classOf(char32_t character)
{
    return character < 0x10000 ? bmpClasses()[character] : classify(character);
}

double widthOf(WidthClass widthClass, double latinWidth)
{
    switch (widthClass) {
    case WidthClass::Zero:
        return 0;
    case WidthClass::Narrow:
        return 0.5;
    case WidthClass::Wide:
        return 1;
    case WidthClass::Letter:
        return latinWidth;
    }
    return 0;
}

} // namespace

double ofCharacter(char32_t character, double latinWidth)
{
    return widthOf(classOf(character), latinWidth);
}

TextMeasure measure(QStringView text, double latinWidth)
{
    TextMeasure result;
    double row = 0;
    const auto add = [&](double width) {
        row += width;
        result.total += width;
    };
    const auto breakRow = [&] {
        result.widestRow = std::max(result.widestRow, row);
        row = 0;
        ++result.rows;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close >= 0) {
                i = close;
                continue;
            }
            // No skip here: the brace and the text after it are measured as ordinary characters.
            result.hasUnclosedBrace = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
            breakRow();
            continue;
        } else if (c == u'\\' && i + 1 < size) {
            const QChar next = text[i + 1];
            if (next == u'N' || next == u'n') {
                ++i;
                // A lower-case \n is dropped without starting a row or adding width.
                if (next == u'N')
                    breakRow();
                continue;
            }
            if (next == u'h') { // a hard space
                ++i;
                add(0.5);
                continue;
            }
        }
        char32_t character = c.unicode();
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
            character = QChar::surrogateToUcs4(c, text[++i]);
        const WidthClass widthClass = classOf(character);
        add(widthOf(widthClass, latinWidth));
        if (widthClass != WidthClass::Zero && !QChar::isSpace(character))
            result.hasVisibleText = true;
    }
    // The last row has no break after it, so it is compared here. With a latinWidth of 0.5,
    // "ab\N你好吗" has rows of 1 and 3, a widest row of 3 and a total of 4.
    result.widestRow = std::max(result.widestRow, row);
    return result;
}

} // namespace ReadingWidth

#pragma once

#include <QStringView>

// How wide a subtitle text reads, counted the way Chinese delivery rules count:
// a Han character, kana, Hangul syllable or other wide or full-width character
// counts 1; a Latin letter or digit (and any other narrow letter) counts
// |latinWidth|, 0.5 by default; punctuation, symbols and spaces count by their
// East Asian width, 1 when wide, full-width or ambiguous (CJK fonts draw “…”
// full-width), 0.5 otherwise; override blocks "{…}", the row breaks (line breaks
// and "\N"), the soft break "\n", combining marks and control characters count 0.
namespace ReadingWidth {

// The width of one character.
double ofCharacter(char32_t character, double latinWidth = 0.5);

struct TextMeasure
{
    int rows = 1;
    double widestRow = 0;          // the width of the widest row
    double total = 0;              // the width of all rows together
    bool hasVisibleText = false;   // anything but blocks, breaks and white space
    bool hasUnclosedBrace = false; // a "{" with no "}" after it (counted as text)
};

TextMeasure measure(QStringView text, double latinWidth = 0.5);

} // namespace ReadingWidth

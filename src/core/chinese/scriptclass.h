#pragma once

#include <QStringView>

// What kind of character a Chinese text rule sees at a place in a text.
namespace ScriptClass {

// The character that starts at |at| of |text|, or 0 past either end.
char32_t at(QStringView text, qsizetype at);
// The character that ends just before |at|, or 0 at the start.
char32_t before(QStringView text, qsizetype at);

bool isHan(char32_t c);
// Kana are written among Han and take the same punctuation.
bool isHanOrKana(char32_t c);
bool isLatinLetter(char32_t c);
inline bool isAsciiDigit(char32_t c)
{
    return c >= u'0' && c <= u'9';
}
// Full-width punctuation as Chinese text sets it: ，。、；：？！…—～·“”‘’「」『』（）《》〈〉【】
bool isFullWidthPunctuation(char32_t c);
// Punctuation that closes: no row may start with one.
bool isClosingPunctuation(char32_t c);
// A blank that separates words: space, ideographic space, tab.
inline bool isBlank(char32_t c)
{
    return c == u' ' || c == u'\t' || c == 0x3000;
}

} // namespace ScriptClass

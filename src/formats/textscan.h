#pragma once

#include <QString>
#include <QStringView>

// Character classes the readers and writers agree on, defined once so that the
// SRT scanner, the ASS reader and the writers cannot drift apart.
namespace TextScan {

// ICU's \s and Foundation's whitespaceAndNewlineCharacterSet are both the Unicode
// White_Space property: tab to CR, blank, U+0085, the Zs blanks, U+2028, U+2029.
// (QChar::isSpace agrees today; this one does not move with Qt's Unicode tables.)
constexpr bool isWhiteSpace(char16_t c)
{
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
           || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The line-break characters of Parts 1.3 and 1.4: LF, VT, FF, CR, U+0085, U+2028, U+2029.
constexpr bool isLineBreak(char16_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// |text| without white space and line breaks at either end.
inline QStringView trimmed(QStringView text)
{
    const char16_t *begin = text.utf16();
    const char16_t *end = begin + text.size();
    while (begin < end && isWhiteSpace(*begin))
        ++begin;
    while (end > begin && isWhiteSpace(end[-1]))
        --end;
    return QStringView(begin, end);
}

// A value text for a line's property: never null, so "" stays a text, not "no value".
inline QString toText(QStringView view)
{
    if (view.isEmpty())
        return QStringLiteral("");
    return view.toString();
}

// Appends a decimal number without a temporary string.
inline void appendNumber(QString &out, qint64 number)
{
    char16_t digits[24];
    int n = 0;
    const bool negative = number < 0;
    quint64 value = negative ? quint64(0) - quint64(number) : quint64(number);
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    if (negative)
        out.append(QChar(u'-'));
    while (n)
        out.append(QChar(digits[--n]));
}

} // namespace TextScan

#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Character classes the readers and writers agree on, defined once so that the
// SRT scanner, the ASS reader and the writers cannot drift apart.
namespace TextScan {

// The Unicode White_Space property, which ICU's \s matches: tab to CR, blank, U+0085,
// the Zs blanks, U+2028, U+2029. (QChar::isSpace agrees today; this one does not
// move with Qt's Unicode tables.)
constexpr bool isWhiteSpace(char16_t c)
{
    if (c <= 0x20)
        return c == 0x20 || (c >= 0x09 && c <= 0x0D);
    if (c < 0x85)
        return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The characters that break a line's text: LF, VT, FF, CR, U+0085, U+2028, U+2029.
constexpr bool isLineBreak(char16_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

#if defined(__SSE2__)
// Of eight characters, the byte mask (two bits per character) of the line breaks.
inline int lineBreakMask(__m128i chars)
{
    // c - 0x0A <= 3 (unsigned): LF, VT, FF, CR.
    const __m128i controls = _mm_cmpeq_epi16(
        _mm_subs_epu16(_mm_sub_epi16(chars, _mm_set1_epi16(0x0A)), _mm_set1_epi16(3)),
        _mm_setzero_si128());
    // U+0085, and U+2028 or U+2029 (equal once the lowest bit is set).
    const __m128i one = _mm_set1_epi16(1);
    const __m128i others =
        _mm_or_si128(_mm_cmpeq_epi16(chars, _mm_set1_epi16(0x85)),
                     _mm_cmpeq_epi16(_mm_or_si128(chars, one), _mm_set1_epi16(0x2029)));
    return _mm_movemask_epi8(_mm_or_si128(controls, others));
}
#endif

// The first line-break character in [p, end), or end. Eight characters at a time
// where SSE2 is there (always on x86-64): rows are long, breaks are rare.
inline const char16_t *findLineBreak(const char16_t *p, const char16_t *end)
{
#if defined(__SSE2__)
    for (; end - p >= 8; p += 8) {
        const int mask = lineBreakMask(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
        if (mask)
            return p + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    while (p < end && !isLineBreak(*p))
        ++p;
    return p;
}

// The first position in [p, end - 1) where |first| is followed by |second|, or end.
inline const char16_t *findPair(const char16_t *p, const char16_t *end, char16_t first,
                                char16_t second)
{
    if (end - p < 2)
        return end;
    const char16_t *const last = end - 1; // a pair must start before the last character
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi16(short(first));
    const __m128i b = _mm_set1_epi16(short(second));
    for (; last - p >= 8; p += 8) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
        const int mask =
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(here, a), _mm_cmpeq_epi16(next, b)));
        if (mask)
            return p + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; p < last; ++p) {
        if (p[0] == first && p[1] == second)
            return p;
    }
    return end;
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

// Copies |count| characters. Short texts (the pieces of a row, a line's text) are
// copied in place: on this project's reference machine a call to glibc's memmove
// for each small piece cost as much as all of parsing around it.
inline char16_t *copyChars(char16_t *out, const char16_t *in, qsizetype count)
{
    if (count > 256)
        return std::copy(in, in + count, out);
    const char16_t *const end = in + count;
#if defined(__SSE2__)
    for (; end - in >= 8; in += 8, out += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(in)));
#endif
    while (in < end)
        *out++ = *in++;
    return out;
}

// A QString that refers to |view|'s characters instead of copying them: it must not
// outlive them, and must not be asked for utf16() (which would copy it).
inline QString borrowedTextOf(QStringView view)
{
    if (view.isEmpty())
        return QStringLiteral("");
    return QString::fromRawData(reinterpret_cast<const QChar *>(view.utf16()), view.size());
}

// A line's text as a string of its own, copied by copyChars; never null.
inline QString textOf(QStringView view)
{
    if (view.isEmpty())
        return QStringLiteral("");
    QString text(view.size(), Qt::Uninitialized);
    copyChars(reinterpret_cast<char16_t *>(text.data()), view.utf16(), view.size());
    return text;
}

// A reused string for handing short values (a line's number and times) to setters
// that copy them: SubtitleModel packs such texts inline, so a million lines cost no
// allocation here. Should a setter keep the string itself, implicit sharing makes
// the next set() detach, so what it kept never changes.
class ScratchText
{
public:
    const QString &set(QStringView text)
    {
        if (text.isEmpty())
            return m_empty;
        if (m_text.size() != text.size())
            m_text.resize(text.size());
        // data() detaches if a setter kept the string.
        copyChars(reinterpret_cast<char16_t *>(m_text.data()), text.utf16(), text.size());
        return m_text;
    }

    const QString &setNumber(qint64 number)
    {
        char16_t digits[24];
        char16_t *end = digits + 24;
        char16_t *p = end;
        quint64 value = number < 0 ? quint64(0) - quint64(number) : quint64(number);
        do {
            *--p = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value);
        if (number < 0)
            *--p = u'-';
        return set(QStringView(p, end));
    }

private:
    QString m_text;
    const QString m_empty = QStringLiteral("");
};

// Appends to a QString through a raw pointer. A writer asks once per row for room
// enough for the whole row and then copies its pieces without any further checks,
// which is what makes writing a hundred thousand rows cheap.
class TextSink
{
public:
    explicit TextSink(QString &out) : m_out(out), m_used(out.size()) {}
    ~TextSink() { m_out.resize(m_used); }
    TextSink(const TextSink &) = delete;
    TextSink &operator=(const TextSink &) = delete;

    // A pointer with room for |count| characters after it.
    char16_t *room(qsizetype count)
    {
        if (m_out.size() - m_used < count)
            m_out.resize(qMax(m_used + count, m_out.size() + m_out.size() / 2));
        return reinterpret_cast<char16_t *>(m_out.data()) + m_used;
    }
    // Ends what was written since room() at |end|.
    void commit(char16_t *end) { m_used = end - reinterpret_cast<char16_t *>(m_out.data()); }

private:
    QString &m_out;
    qsizetype m_used;
};

inline char16_t *put(char16_t *p, QStringView text)
{
    return copyChars(p, text.utf16(), text.size());
}

template <size_t N> char16_t *put(char16_t *p, const char16_t (&literal)[N])
{
    for (size_t i = 0; i + 1 < N; ++i)
        *p++ = literal[i];
    return p;
}

inline char16_t *putNumber(char16_t *p, quint64 value)
{
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        *p++ = digits[--n];
    return p;
}

} // namespace TextScan

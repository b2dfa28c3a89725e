/*
 * Encodes text for saving without ever substituting a character. TextEncoder takes the text in
 * pieces: UTF-8 and UTF-16 are written by the code here, while GBK, Big5 and GB18030 go through an
 * ICU converter that keeps its state from one piece to the next. The first failure is remembered
 * with its character and its line within the piece, later calls are then refused, and the error
 * text is built only when asked for. finish() must follow the last piece, as only then can a
 * held-back surrogate be judged. encodeText() runs the same steps for a text in one piece.
 */
#include "outputencoding.h"

#include "textscan.h"

#include <QtEndian>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A null name means that encode() writes the encoding itself, and it keeps the constructor from
// opening a converter.
const char *icuName(OutputEncoding encoding)
{
    switch (encoding) {
    case OutputEncoding::Gbk:
        return "GBK";
    case OutputEncoding::Big5:
        return "Big5";
    case OutputEncoding::Gb18030:
        return "GB18030";
    case OutputEncoding::Utf8:
    case OutputEncoding::Utf16:
        break;
    }
    return nullptr;
}

// The first lone surrogate in |text|, or -1.
qsizetype firstLoneSurrogate(QStringView text)
{
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    for (const char16_t *p = begin; p < end; ++p) {
        if (!QChar::isSurrogate(*p))
            continue;
        // The bound is tested before p[1] is read, so a high surrogate at the very end counts as
        // lone.
        if (QChar::isHighSurrogate(*p) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
            ++p;
            continue;
        }
        return p - begin;
    }
    return -1;
}

// Whether |text| holds a UTF-16 surrogate, paired or not: eight characters at a
// time where SSE2 is there.
bool hasSurrogate(QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
#if defined(__SSE2__)
    // Surrogates are D800 to DFFF, which share their top five bits. Masked with F800, DC00 becomes
    // D800 and matches, while E000 stays E000 and does not.
    const __m128i mask = _mm_set1_epi16(short(0xF800));
    const __m128i bits = _mm_set1_epi16(short(0xD800));
    __m128i found = _mm_setzero_si128();
    // Matches are gathered and tested once after the loop, which keeps a branch out of each round.
    for (; end - p >= 8; p += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(chars, mask), bits));
    }
    if (_mm_movemask_epi8(found))
        return true;
#endif
    // Takes the up to seven characters left over, or the whole text without SSE2.
    for (; p < end; ++p) {
        if (QChar::isSurrogate(*p))
            return true;
    }
    return false;
}

// UTF-8 of |text| into |out|, which has room for three bytes per UTF-16 unit.
// Returns the end of what was written, or nullptr with |*lone| set at a lone
// surrogate. (Qt's encoder would write a replacement for it.)
char *encodeUtf8(QStringView text, char *out, qsizetype *lone)
{
    const char16_t *const begin = text.utf16();
    const char16_t *p = begin;
    const char16_t *const end = p + text.size();
    while (p < end) {
#if defined(__SSE2__)
        // ASCII: eight characters at a time, narrowed to eight bytes.
        const __m128i high = _mm_set1_epi16(short(0xFF80));
        // A character is ASCII when nothing is left of it under FF80. The comparison mask has two
        // bits per character, so 0xFFFF means that all eight passed; otherwise the block goes to
        // the loop below.
        while (end - p >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (_mm_movemask_epi8(
                    _mm_cmpeq_epi16(_mm_and_si128(chars, high), _mm_setzero_si128())) != 0xFFFF)
                break;
            // Packing gives the eight bytes twice; only the lower half is stored, so no more than
            // eight bytes of |out| are touched.
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(chars, chars));
            p += 8;
            out += 8;
        }
#endif
        // The ASCII loop may have used up the text, and the do loop below reads a character before
        // it tests anything.
        if (p == end)
            break;
        // About eight characters are taken singly before the ASCII test is tried again, so Chinese
        // text does not pay for a failed test at every character. A surrogate pair may carry p one
        // past |stop|, but not past |end|.
        const char16_t *const stop = qMin(end, p + 8);
        do {
            // The value picks the length: one byte below 80, two below 800, three for the rest
            // that are no surrogates. U+9A6C takes the third branch and becomes E9 A9 AC.
            const char16_t c = *p;
            if (c < 0x80) {
                *out++ = char(c);
                ++p;
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
                ++p;
            } else if (!QChar::isSurrogate(c)) {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
                ++p;
            } else if (QChar::isHighSurrogate(c) && end - p >= 2 && QChar::isLowSurrogate(p[1])) {
                // Four bytes for two units stay within the three bytes per unit the caller made
                // room for.
                const char32_t code = QChar::surrogateToUcs4(c, p[1]);
                *out++ = char(0xF0 | (code >> 18));
                *out++ = char(0x80 | ((code >> 12) & 0x3F));
                *out++ = char(0x80 | ((code >> 6) & 0x3F));
                *out++ = char(0x80 | (code & 0x3F));
                p += 2;
            } else {
                *lone = p - begin;
                return nullptr;
            }
        } while (p < stop);
    }
    return out;
}

} // namespace

OutputEncoding outputEncodingAt(int position)
{
    // The range test relies on Gb18030 being the last enumerator before Utf16.
    if (position >= 0 && position <= int(OutputEncoding::Gb18030))
        return OutputEncoding(position);
    return OutputEncoding::Utf16;
}

QStringList outputEncodingTitles()
{
    return {QStringLiteral("UTF-8"), QStringLiteral("GBK"), QStringLiteral("Big5"),
            QStringLiteral("GB18030"), QStringLiteral("UTF-16")};
}

QString outputEncodingTitle(OutputEncoding encoding)
{
    // Uses the enumerator's value as an index, so the list of titles must keep the order of the
    // enum.
    return outputEncodingTitles().at(int(encoding));
}

bool outputEncodingFromName(QStringView name, OutputEncoding *encoding)
{
    // Case, hyphens and underscores are dropped before comparing: "UTF-16_LE" becomes "utf16le".
    // An unknown name leaves |encoding| untouched.
    QString key = name.toString().toLower();
    key.remove(u'-');
    key.remove(u'_');
    static const struct
    {
        const char16_t *name;
        OutputEncoding encoding;
    } names[] = {{u"utf8", OutputEncoding::Utf8},   {u"gbk", OutputEncoding::Gbk},
                 {u"big5", OutputEncoding::Big5},   {u"gb18030", OutputEncoding::Gb18030},
                 {u"utf16", OutputEncoding::Utf16}, {u"utf16le", OutputEncoding::Utf16}};
    for (const auto &entry : names) {
        if (key == QStringView(entry.name)) {
            *encoding = entry.encoding;
            return true;
        }
    }
    return false;
}

// Owns the ICU converter. Closing a null one does nothing, so a converter that failed to open
// needs no special case.
struct TextEncoder::IcuConverter
{
    UConverter *converter = nullptr;
    ~IcuConverter() { ucnv_close(converter); }
};

TextEncoder::TextEncoder(OutputEncoding encoding) : m_encoding(encoding)
{
    if (const char *name = icuName(encoding)) {
        UErrorCode status = U_ZERO_ERROR;
        m_icu = std::make_unique<IcuConverter>();
        m_icu->converter = ucnv_open(name, &status);
        // By default ICU writes a substitute for what it cannot encode; with the STOP callback it
        // reports an error instead, which encode() depends on.
        if (U_SUCCESS(status))
            ucnv_setFromUCallBack(m_icu->converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                                  nullptr, &status);
        if (U_FAILURE(status)) {
            // The pointer is cleared after closing, both to keep the destructor from closing it
            // again and because encode() takes null as the sign that there is no converter.
            ucnv_close(m_icu->converter);
            m_icu->converter = nullptr;
        }
    }
}

// Defined here because unique_ptr needs the complete IcuConverter to delete it.
TextEncoder::~TextEncoder() = default;

qint64 TextEncoder::lineBreaks(QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    qint64 count = 0;
    // A CR is skipped when an LF follows, which then counts for both: "a\r\nb\rc" has two breaks.
    // The look ahead ends with |text|, so a CR LF split over two pieces would count twice.
    for (; p < end; ++p)
        count += *p == u'\n' || (*p == u'\r' && !(p + 1 < end && p[1] == u'\n'));
    return count;
}

bool TextEncoder::fail(QStringView piece, qsizetype index, char32_t character)
{
    m_failed = true;
    m_failedLine = lineBreaks(piece.left(index)) + 1;
    m_failedCharacter = character;
    return false;
}

QString TextEncoder::error(qint64 lineBreaksBefore) const
{
    if (!m_failed || m_failedLine == 0)
        return characterError();
    return QStringLiteral("第 %1 行的").arg(lineBreaksBefore + m_failedLine) + characterError();
}

QString TextEncoder::characterError() const
{
    if (!m_failed)
        return {};
    if (m_failedLine == 0) // the converter itself could not be opened
        return QStringLiteral("没有 %1 编码转换器").arg(outputEncodingTitle(m_encoding));
    const char32_t character = m_failedCharacter;
    // A lone surrogate cannot be shown as a character, so words take its place between the
    // quotation marks.
    const QString shown = QChar::isSurrogate(character) ? QStringLiteral("孤立代理项")
                                                        : QString::fromUcs4(&character, 1);
    // At least four digits, as code points are usually written: 41 becomes 0041, while 1F600 stays
    // as it is.
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("字符“%1”(U+%2) 无法用 %3 编码")
        .arg(shown, code, outputEncodingTitle(m_encoding));
}

bool TextEncoder::encode(QStringView piece, QByteArray &out)
{
    if (m_failed)
        return false;

    if (m_encoding == OutputEncoding::Utf8) {
        const qsizetype start = out.size();
        // Room for the worst case is made first and cut to the bytes written afterwards, so the
        // encoder needs no bounds check on its output.
        out.resize(start + 3 * piece.size());
        qsizetype lone = 0;
        char *end = encodeUtf8(piece, out.data() + start, &lone);
        if (!end)
            return fail(piece, lone, piece[lone].unicode());
        out.truncate(end - out.constData());
    } else if (m_encoding == OutputEncoding::Utf16) {
        // The quick test clears most texts; only one with surrogates pays for the slower search,
        // which lets proper pairs through.
        if (hasSurrogate(piece)) { // a lone one cannot be UTF-16 either
            const qsizetype lone = firstLoneSurrogate(piece);
            if (lone >= 0)
                return fail(piece, lone, piece[lone].unicode());
        }
        // m_started is set at the end of a successful call, so the mark is written once, ahead of
        // the first piece.
        if (!m_started)
            out.append("\xFF\xFE", 2);
        const qsizetype start = out.size();
        out.resize(start + piece.size() * 2);
        if (!piece.isEmpty()) // a null text has no characters to copy, not even a pointer
            qToLittleEndian<char16_t>(piece.utf16(), piece.size(), out.data() + start);
    } else {
        if (!m_icu || !m_icu->converter) {
            m_failed = true; // m_failedLine 0: no converter
            return false;
        }
        UConverter *converter = m_icu->converter;
        const UChar *source = reinterpret_cast<const UChar *>(piece.utf16());
        const UChar *const sourceEnd = source + piece.size();
        // ICU's macro gives the largest size the piece can take, so a single call converts all of
        // it.
        const qsizetype start = out.size();
        out.resize(start +
                   UCNV_GET_MAX_BYTES_FOR_STRING(piece.size(), ucnv_getMaxCharSize(converter)));
        char *target = out.data() + start;
        UErrorCode status = U_ZERO_ERROR;
        // flush = false: a piece may end with a high surrogate only if the next
        // begins with its pair; the converter keeps it until then.
        ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source, sourceEnd, nullptr,
                         false, &status);
        if (U_FAILURE(status)) {
            // The converter tells which units it stopped at: one, or two for a surrogate pair,
            // which are joined into one code point for the message.
            UChar invalid[4];
            int8_t length = 4;
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidUChars(converter, invalid, &length, &ignored);
            char32_t character = invalid[0];
            if (length == 2 && QChar::isHighSurrogate(invalid[0]) &&
                QChar::isLowSurrogate(invalid[1]))
                character = QChar::surrogateToUcs4(invalid[0], invalid[1]);
            // |source| already stands behind the failed character, so its length is taken off: for
            // "ab马" in Big5 it is 3 - 1 = 2. The result is held at 0 because the character may
            // have begun in the piece before.
            const qsizetype index =
                qMax<qsizetype>(0, (source - reinterpret_cast<const UChar *>(piece.utf16())) -
                                       qMax<int8_t>(length, 1));
            return fail(piece, index, character);
        }
        out.truncate(target - out.constData());
    }
    m_started = true;
    return true;
}

bool TextEncoder::finish(QByteArray &out)
{
    if (m_failed)
        return false;
    if (!m_started && m_encoding == OutputEncoding::Utf16)
        out.append("\xFF\xFE", 2); // an empty text still gets its byte-order mark
    m_started = true;
    if (m_icu && m_icu->converter) {
        // A high surrogate held back at the end of the last piece was never completed.
        char buffer[32];
        char *target = buffer;
        // No input is given, but with flush = true the converter has to settle what it still
        // holds.
        const UChar *source = nullptr;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_icu->converter, &target, buffer + sizeof buffer, &source, source,
                         nullptr, true, &status);
        if (U_FAILURE(status)) {
            UChar invalid[4];
            int8_t length = 4;
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidUChars(m_icu->converter, invalid, &length, &ignored);
            // At the very end: the caller's count of all line breaks places it.
            return fail(QStringView(), 0, length > 0 ? invalid[0] : 0xD800);
        }
        out.append(buffer, target - buffer);
    }
    return true;
}

EncodedText encodeText(QStringView text, OutputEncoding encoding)
{
    EncodedText result;
    TextEncoder encoder(encoding);
    // Kept apart from the result, so that bytes written before a failure are not handed out.
    QByteArray bytes;
    if (!encoder.encode(text, bytes))
        result.error = encoder.error();
    else if (!encoder.finish(bytes))
        result.error = encoder.error(TextEncoder::lineBreaks(text));
    else {
        result.ok = true;
        result.bytes = std::move(bytes);
    }
    return result;
}

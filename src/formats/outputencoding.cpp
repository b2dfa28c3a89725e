/*
 * Turns UTF-16 text into bytes of a chosen encoding and refuses, rather than replaces, what cannot
 * be encoded. TextEncoder takes the text piece by piece through encode() and then needs one
 * finish(); encodeText() does both for a whole text. UTF-8 and UTF-16 go through Qt after a check
 * for lone surrogates, the others through an ICU converter that carries state from piece to piece.
 * Line breaks of accepted pieces are added up so that an error can name its line, and after an
 * error the encoder accepts nothing more.
 */
#include "outputencoding.h"

#include "textscan.h"

#include <QStringEncoder>
#include <QtEndian>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char *icuName(OutputEncoding encoding)
{
    switch (encoding) {
    case OutputEncoding::Gbk: return "GBK";
    case OutputEncoding::Big5: return "Big5";
    case OutputEncoding::Gb18030: return "GB18030";
    case OutputEncoding::Utf8:
    case OutputEncoding::Utf16: break;
    }
    // Null tells the constructor that this encoding needs no ICU converter.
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
        // A valid pair is skipped whole. A high surrogate at the very end counts as lone, so for
        // UTF-8 and UTF-16 a piece must not end inside a pair.
        if (QChar::isHighSurrogate(*p) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
            ++p;
            continue;
        }
        return p - begin;
    }
    return -1;
}

struct TextSurvey
{
    qint64 lineBreaks = 0;    // CR LF, a lone CR and a lone LF count one each
    bool hasSurrogate = false; // whether any UTF-16 surrogate, paired or not, occurs
};

// One pass over |text|, eight characters at a time where SSE2 is there.
TextSurvey survey(QStringView text)
{
    TextSurvey result;
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i cr = _mm_set1_epi16(u'\r');
    // The units D800 to DFFF share their top five bits, so one mask and compare finds high and low
    // surrogates alike: DC00 & F800 is D800.
    const __m128i surrogateMask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogateBits = _mm_set1_epi16(short(0xD800));
    __m128i surrogates = _mm_setzero_si128();
    while (end - p > 8) { // the pair test reads one character past the eight
        // 16-bit lane counters: flush them before they can overflow.
        __m128i counts = _mm_setzero_si128();
        // A lane grows by at most 1 a round, so it ends at 16384 or less, within the 32767 a
        // qint16 holds.
        for (int round = 0; round < 16384 && end - p > 8; ++round, p += 8) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 1));
            const __m128i isCr = _mm_cmpeq_epi16(here, cr);
            // Each match is -1: subtracting LF and CR and adding CR LF counts breaks.
            counts = _mm_sub_epi16(counts, _mm_cmpeq_epi16(here, lf));
            counts = _mm_sub_epi16(counts, isCr);
            // A CR followed by LF cancels its own count, and the LF counts at its own position,
            // even if that falls in the next eight: CR LF adds 1 - 1 + 1 = 1.
            counts = _mm_add_epi16(counts, _mm_and_si128(isCr, _mm_cmpeq_epi16(next, lf)));
            surrogates = _mm_or_si128(
                surrogates, _mm_cmpeq_epi16(_mm_and_si128(here, surrogateMask), surrogateBits));
        }
        alignas(16) qint16 lanes[8];
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes), counts);
        for (const qint16 lane : lanes)
            result.lineBreaks += lane;
    }
    result.hasSurrogate = _mm_movemask_epi8(surrogates) != 0;
#endif
    // Takes the last characters, eight at most, that the vector loop leaves, or the whole text
    // without SSE2.
    for (; p < end; ++p) {
        result.lineBreaks += *p == u'\n' || (*p == u'\r' && !(p + 1 < end && p[1] == u'\n'));
        result.hasSurrogate |= QChar::isSurrogate(*p);
    }
    return result;
}

qint64 lineBreaks(QStringView text)
{
    return survey(text).lineBreaks;
}

} // namespace

OutputEncoding outputEncodingAt(int position)
{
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
    // The enum value serves as list position, so the titles must stay in enum order.
    return outputEncodingTitles().at(int(encoding));
}

bool outputEncodingFromName(QStringView name, OutputEncoding *encoding)
{
    // Case, hyphens and underscores do not matter: "UTF-16LE" becomes "utf16le". An unknown name
    // leaves *encoding untouched.
    QString key = name.toString().toLower();
    key.remove(u'-');
    key.remove(u'_');
    static const struct
    {
        const char16_t *name;
        OutputEncoding encoding;
    } names[] = {{u"utf8", OutputEncoding::Utf8},       {u"gbk", OutputEncoding::Gbk},
                 {u"big5", OutputEncoding::Big5},       {u"gb18030", OutputEncoding::Gb18030},
                 {u"utf16", OutputEncoding::Utf16},     {u"utf16le", OutputEncoding::Utf16}};
    for (const auto &entry : names) {
        if (key == QStringView(entry.name)) {
            *encoding = entry.encoding;
            return true;
        }
    }
    return false;
}

struct TextEncoder::IcuConverter
{
    UConverter *converter = nullptr;
    // ucnv_close() accepts null, which is what remains when opening failed.
    ~IcuConverter() { ucnv_close(converter); }
};

TextEncoder::TextEncoder(OutputEncoding encoding) : m_encoding(encoding)
{
    if (const char *name = icuName(encoding)) {
        UErrorCode status = U_ZERO_ERROR;
        m_icu = std::make_unique<IcuConverter>();
        m_icu->converter = ucnv_open(name, &status);
        // By default ICU writes a substitute for a character it cannot convert. The stop callback
        // makes it report an error instead, which encode() relies on.
        if (U_SUCCESS(status))
            ucnv_setFromUCallBack(m_icu->converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr,
                                  nullptr, &status);
        if (U_FAILURE(status)) {
            ucnv_close(m_icu->converter);
            // A null converter records the failure, and encode() turns it into an error message.
            m_icu->converter = nullptr;
        }
    }
}

// Defined here, where IcuConverter is complete, because deleting it through the unique_ptr needs
// the full type.
TextEncoder::~TextEncoder() = default;

bool TextEncoder::fail(QStringView piece, qsizetype index, char32_t character)
{
    const qint64 line = m_linesBefore + lineBreaks(piece.left(index)) + 1;
    const QString shown = QChar::isSurrogate(character) ? QStringLiteral("孤立代理项")
                                                        : QString::fromUcs4(&character, 1);
    // Padded to at least four digits, so E9 shows as 00E9.
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, u'0');
    m_error = QStringLiteral("第 %1 行的字符“%2”(U+%3) 无法用 %4 编码")
                  .arg(line)
                  .arg(shown, code, outputEncodingTitle(m_encoding));
    return false;
}

bool TextEncoder::encode(QStringView piece, QByteArray &out)
{
    if (!m_error.isEmpty())
        return false;

    const TextSurvey pieceSurvey = survey(piece);
    if (m_encoding == OutputEncoding::Utf8 || m_encoding == OutputEncoding::Utf16) {
        // Qt's encoders would write a replacement for a lone surrogate: refuse it first.
        const qsizetype lone = pieceSurvey.hasSurrogate ? firstLoneSurrogate(piece) : -1;
        if (lone >= 0)
            return fail(piece, lone, piece[lone].unicode());
        if (m_encoding == OutputEncoding::Utf8) {
            QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
            const qsizetype start = out.size();
            // requiredSpace() is an upper bound: the buffer is grown by it, filled, then cut to
            // what was written. Bytes already in out stay in front.
            out.resize(start + encoder.requiredSpace(piece.size()));
            char *end = encoder.appendToBuffer(out.data() + start, piece);
            out.truncate(end - out.constData());
        } else {
            // Only the first piece gets the byte-order mark.
            if (!m_started)
                out.append("\xFF\xFE", 2);
            const qsizetype start = out.size();
            out.resize(start + piece.size() * 2);
            // Swaps bytes only on big-endian hosts, so "A" is 41 00 on either kind.
            qToLittleEndian<char16_t>(piece.utf16(), piece.size(), out.data() + start);
        }
    } else {
        if (!m_icu || !m_icu->converter) {
            m_error = QStringLiteral("没有 %1 编码转换器").arg(outputEncodingTitle(m_encoding));
            return false;
        }
        UConverter *converter = m_icu->converter;
        const UChar *source = reinterpret_cast<const UChar *>(piece.utf16());
        const UChar *const sourceEnd = source + piece.size();
        const qsizetype start = out.size();
        // Room for the worst case, so a failure below does not come from a full buffer.
        out.resize(start + UCNV_GET_MAX_BYTES_FOR_STRING(piece.size(), ucnv_getMaxCharSize(converter)));
        char *target = out.data() + start;
        UErrorCode status = U_ZERO_ERROR;
        // flush = false: a piece may end with a high surrogate only if the next
        // begins with its pair; the converter keeps it until then.
        ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source, sourceEnd, nullptr,
                         false, &status);
        if (U_FAILURE(status)) {
            UChar invalid[4];
            int8_t length = 4;
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidUChars(converter, invalid, &length, &ignored);
            char32_t character = invalid[0];
            // A character outside the basic plane arrives as two units and is joined, so that the
            // message shows it whole.
            if (length == 2 && QChar::isHighSurrogate(invalid[0]) && QChar::isLowSurrogate(invalid[1]))
                character = QChar::surrogateToUcs4(invalid[0], invalid[1]);
            // ICU has already read past the failing character, so its length is taken off again.
            // If its high surrogate came with the previous piece, source is at 1 and the length is
            // 2, giving -1, which is raised to 0.
            const qsizetype index = qMax<qsizetype>(
                0, (source - reinterpret_cast<const UChar *>(piece.utf16())) - qMax<int8_t>(length, 1));
            return fail(piece, index, character);
        }
        out.truncate(target - out.constData());
    }
    m_started = true;
    // Added only after success, since fail() counts the breaks of the current piece itself.
    m_linesBefore += pieceSurvey.lineBreaks;
    return true;
}

bool TextEncoder::finish(QByteArray &out)
{
    if (!m_error.isEmpty())
        return false;
    if (!m_started && m_encoding == OutputEncoding::Utf16)
        out.append("\xFF\xFE", 2); // an empty text still gets its byte-order mark
    m_started = true;
    if (m_icu && m_icu->converter) {
        // A high surrogate held back at the end of the last piece was never completed.
        char buffer[32];
        char *target = buffer;
        const UChar *source = nullptr;
        UErrorCode status = U_ZERO_ERROR;
        // Empty input with flush set makes the converter give out what it still holds or report an
        // incomplete character.
        ucnv_fromUnicode(m_icu->converter, &target, buffer + sizeof buffer, &source, source,
                         nullptr, true, &status);
        if (U_FAILURE(status)) {
            UChar invalid[4];
            int8_t length = 4;
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidUChars(m_icu->converter, invalid, &length, &ignored);
            // m_linesBefore already covers the whole text, so an empty piece at index 0 names its
            // last line.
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
    QByteArray bytes;
    // A failed encode() skips finish(), and the bytes made so far are dropped, not returned.
    result.ok = encoder.encode(text, bytes) && encoder.finish(bytes);
    if (result.ok)
        result.bytes = std::move(bytes);
    else
        result.error = encoder.error();
    return result;
}

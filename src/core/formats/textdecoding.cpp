#include "textdecoding.h"

#include "charsetguess.h"
#include "doublebytetable.h"
#include "hugepages.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstring>
#include <future>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>

namespace {

struct ConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// An ICU converter that stops at the first byte sequence it cannot map.
Converter openStrictDecoder(const char *name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// Decodes all of |data| as the converter's callback allows: a strict decoder fails
// at the first sequence it cannot read, a default one substitutes it.
bool decodeWhole(UConverter *converter, const char *data, qsizetype size, QString *text)
{
    // One UTF-16 unit per byte, plus room: enough for every ICU table converter
    // (a four-byte GB18030 sequence gives at most a surrogate pair).
    QString out;
    out.resize(size + 16);
    UChar *target = reinterpret_cast<UChar *>(out.data());
    UChar *const targetStart = target;
    const char *source = data;
    const char *const sourceEnd = data + size;
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, targetStart + out.size(), &source, sourceEnd, nullptr,
                       true, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            const qsizetype done = target - reinterpret_cast<UChar *>(out.data());
            out.resize(out.size() * 2);
            target = reinterpret_cast<UChar *>(out.data()) + done;
            continue;
        }
        if (U_FAILURE(status))
            return false;
        const qsizetype done = target - reinterpret_cast<UChar *>(out.data());
        out.truncate(done);
        out.squeeze();
        *text = std::move(out);
        return true;
    }
}

struct ByteOrderMark
{
    const char *bytes;
    int length;
    const char *icuName;
    const char *shownName;
};

// UTF-32 LE before UTF-16 LE: FF FE 00 00 also begins with FF FE.
constexpr ByteOrderMark byteOrderMarks[] = {
    {"\xEF\xBB\xBF", 3, "UTF-8", "UTF-8"},
    {"\xFF\xFE\x00\x00", 4, "UTF-32LE", "UTF-32LE"},
    {"\x00\x00\xFE\xFF", 4, "UTF-32BE", "UTF-32BE"},
    {"\xFF\xFE", 2, "UTF-16LE", "UTF-16LE"},
    {"\xFE\xFF", 2, "UTF-16BE", "UTF-16BE"},
};

const ByteOrderMark *byteOrderMarkOf(const QByteArray &bytes)
{
    for (const ByteOrderMark &mark : byteOrderMarks) {
        if (bytes.size() >= mark.length &&
            std::memcmp(bytes.constData(), mark.bytes, size_t(mark.length)) == 0)
            return &mark;
    }
    return nullptr;
}

// UTF-16 without a byte-order mark, told by its zero bytes: the text of a subtitle
// file has digits, punctuation and line breaks, whose high byte is zero, so one of
// the two byte positions holds many zeros and the other next to none. Zeros are
// valid UTF-8, so this is asked before UTF-8 is trusted.
const char *unmarkedUtf16Of(const QByteArray &bytes)
{
    const qsizetype sample = qMin<qsizetype>(bytes.size(), 8192) & ~qsizetype(1);
    qsizetype evenZeros = 0, oddZeros = 0;
    for (qsizetype i = 0; i < sample; i += 2) {
        evenZeros += bytes.at(i) == 0;
        oddZeros += bytes.at(i + 1) == 0;
    }
    const qsizetype pairs = sample / 2;
    const auto dominates = [pairs](qsizetype many, qsizetype few) {
        return many >= 2 && many * 8 >= pairs && few * 16 <= many;
    };
    if (dominates(oddZeros, evenZeros))
        return "UTF-16LE";
    if (dominates(evenZeros, oddZeros))
        return "UTF-16BE";
    return nullptr;
}

// Decodes strict UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF, no truncated sequence) into |out|, which has room for one UTF-16 unit
// per byte. Returns the end of what was written, or nullptr at the first invalid
// sequence: a GBK file is given up on at its first Chinese character. A plain
// loop with a 16-byte ASCII step beats Qt's decoder by half on Chinese subtitles;
// tests/core/formats/textdecoding_test.cpp holds it against ICU's strict converter.
char16_t *decodeStrictUtf8(const unsigned char *p, const unsigned char *const end, char16_t *out)
{
    const auto continuation = [](unsigned byte) { return (byte & 0xC0) == 0x80; };
    while (p < end) {
        // ASCII: sixteen bytes at a time, up to the first byte that is not. (Storing
        // all sixteen widened units stays within the room: never more units than
        // bytes are written before |p|, and sixteen bytes remain from |p| on.)
#if defined(__SSE2__)
        while (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            const int nonAscii = _mm_movemask_epi8(bytes);
            if (nonAscii) {
                const int ascii = __builtin_ctz(unsigned(nonAscii));
                p += ascii;
                out += ascii;
                break;
            }
            p += 16;
            out += 16;
        }
#endif
        while (p < end && *p < 0x80)
            *out++ = char16_t(*p++);
        // A run of multi-byte sequences, such as a Chinese sentence.
        while (p < end && *p >= 0x80) {
            const unsigned lead = *p;
            if (lead >= 0xE0 && lead <= 0xEF) {
                if (end - p < 3)
                    return nullptr;
                const unsigned second = p[1];
                const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;  // overlong below
                const unsigned high = lead == 0xED ? 0x9F : 0xBF; // surrogates above
                if (second < low || second > high || !continuation(p[2]))
                    return nullptr;
                *out++ = char16_t(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (p[2] & 0x3F));
                p += 3;
            } else if (lead >= 0xC2 && lead <= 0xDF) {
                if (end - p < 2 || !continuation(p[1]))
                    return nullptr;
                *out++ = char16_t(((lead & 0x1F) << 6) | (p[1] & 0x3F));
                p += 2;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                if (end - p < 4)
                    return nullptr;
                const unsigned second = p[1];
                const unsigned low = lead == 0xF0 ? 0x90 : 0x80;  // overlong below
                const unsigned high = lead == 0xF4 ? 0x8F : 0xBF; // past U+10FFFF above
                if (second < low || second > high || !continuation(p[2]) || !continuation(p[3]))
                    return nullptr;
                const char32_t code = ((lead & 0x07) << 18) | ((second & 0x3F) << 12) |
                                      ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
                *out++ = QChar::highSurrogate(code);
                *out++ = QChar::lowSurrogate(code);
                p += 4;
            } else {
                return nullptr;
            }
        }
    }
    return out;
}

// decodeStrictUtf8 with a second thread for the second half of a large text.
// The halves meet where a character starts, so each is valid exactly when the
// whole is; each half's units fit in its own bytes' room, and the second half's
// units then close up behind the first's (ASCII-heavy text leaves no gap).
char16_t *decodeStrictUtf8InTwo(const unsigned char *p, const unsigned char *const end,
                                char16_t *out)
{
    constexpr qsizetype worthwhile = 1 << 20;
    if (end - p < worthwhile)
        return decodeStrictUtf8(p, end, out);
    const unsigned char *middle = p + (end - p) / 2;
    for (int i = 0; i < 4 && (*middle & 0xC0) == 0x80; ++i)
        ++middle;
    if ((*middle & 0xC0) == 0x80) // not UTF-8; the whole text says where
        return decodeStrictUtf8(p, end, out);
    char16_t *const secondOut = out + (middle - p);
    auto second =
        std::async(std::launch::async, [=] { return decodeStrictUtf8(middle, end, secondOut); });
    char16_t *const firstEnd = decodeStrictUtf8(p, middle, out);
    char16_t *const secondEnd = second.get();
    if (!firstEnd || !secondEnd)
        return nullptr;
    if (firstEnd != secondOut)
        std::memmove(firstEnd, secondOut, size_t(secondEnd - secondOut) * sizeof(char16_t));
    return firstEnd + (secondEnd - secondOut);
}

QString decodeUtf8(const char *data, qsizetype size, bool *ok)
{
    QString text(size, Qt::Uninitialized); // never more UTF-16 units than bytes
    adviseHugePages(text.constData(), size_t(size) * sizeof(QChar));
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *const end = decodeStrictUtf8InTwo(bytes, bytes + size, begin);
    *ok = end != nullptr;
    if (!*ok)
        return {};
    text.truncate(end - begin);
    if (text.capacity() - text.size() > text.size() / 4)
        text.squeeze(); // ASCII-heavy text fills the buffer; Chinese leaves a third free
    if (text.isNull())
        text = QStringLiteral(""); // decoded, though empty
    return text;
}

bool isValidUtf8(const char *data, qsizetype size)
{
    bool ok = false;
    decodeUtf8(data, size, &ok);
    return ok;
}

bool isUtf16Mark(const ByteOrderMark &mark)
{
    return mark.length == 2;
}

// Whether the bytes after a UTF-16 mark can be UTF-16 at all: they come in pairs,
// and text long enough to hold a digit or a line break has some zero high bytes.
// A mark in front of UTF-8 text (an editor's mistake) fails both: decoded as
// UTF-16 it would give a screenful of CJK characters instead of an error.
bool fitsUtf16Mark(const ByteOrderMark &mark, const char *data, qsizetype size)
{
    if (size % 2 != 0)
        return false;
    const qsizetype sample = qMin<qsizetype>(size, 8192);
    constexpr qsizetype fewestTelling = 8;
    if (sample / 2 < fewestTelling)
        return true;
    const qsizetype high = std::strcmp(mark.icuName, "UTF-16LE") == 0 ? 1 : 0;
    for (qsizetype i = high; i < sample; i += 2) {
        if (data[i] == 0)
            return true;
    }
    return !isValidUtf8(data, size);
}

DecodedText decodeWith(const char *icuName, const QString &shownName, const char *data,
                       qsizetype size)
{
    DecodedText result;
    const Converter converter = openStrictDecoder(icuName);
    if (!converter) {
        result.charsetName = unknownCharsetName();
        return result;
    }
    result.charsetName = shownName;
    // A large GBK or Big5 file through tables (their making costs a few milliseconds
    // once, so small files go straight to ICU); ICU decides whatever they lack.
    constexpr qsizetype tableWorthwhile = 256 * 1024;
    if (size >= tableWorthwhile) {
        if (const DoubleByteTable *table = DoubleByteTable::forCharset(QByteArrayView(icuName))) {
            QString text(size, Qt::Uninitialized);
            adviseHugePages(text.constData(), size_t(size) * sizeof(QChar));
            const qsizetype units =
                table->decode(data, size, reinterpret_cast<char16_t *>(text.data()));
            if (units >= 0) {
                text.truncate(units);
                text.squeeze();
                result.text = std::move(text);
                result.ok = true;
                return result;
            }
        }
    }
    result.ok = decodeWhole(converter.get(), data, size, &result.text);
    if (!result.ok)
        result.text.clear();
    return result;
}

// uchardet's name for the byte sequence; empty when it names nothing.
QByteArray detectedCharset(QByteArrayView bytes)
{
    uchardet_t detector = uchardet_new();
    QByteArray name;
    if (uchardet_handle_data(detector, bytes.data(), size_t(bytes.size())) == 0) {
        uchardet_data_end(detector);
        name = uchardet_get_charset(detector);
    }
    uchardet_delete(detector);
    return name;
}

// What uchardet is shown of a large file: the lines from the first byte outside
// ASCII (before it, every candidate set reads the same), up to a bound, so that
// detection costs a large file no more than a small one. It ends after a line
// feed, a character boundary in every ASCII-based set. A small file is shown whole.
QByteArrayView detectionSample(const QByteArray &bytes)
{
    constexpr qsizetype bound = 64 * 1024;
    if (bytes.size() <= bound)
        return bytes;
    const auto notAscii = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
    const qsizetype lineStart = bytes.lastIndexOf('\n', notAscii - bytes.begin()) + 1;
    QByteArrayView sample = QByteArrayView(bytes).sliced(lineStart);
    if (sample.size() <= bound)
        return sample;
    sample.truncate(bound);
    const qsizetype lastLineEnd = sample.lastIndexOf('\n');
    return lastLineEnd > 0 ? sample.first(lastLineEnd + 1) : sample;
}

// Decodes |bytes| in the set uchardet names for |sample| (checked by
// plausibleCharset), strictly.
DecodedText decodeAsDetectedIn(const QByteArray &bytes, QByteArrayView sample)
{
    const QByteArray name = plausibleCharset(bytes, detectedCharset(sample));
    if (name.isEmpty()) {
        DecodedText result;
        result.charsetName = unknownCharsetName();
        return result;
    }
    return decodeWith(name.constData(), QString::fromLatin1(name), bytes.constData(), bytes.size());
}

} // namespace

QString unknownCharsetName()
{
    return QStringLiteral("未知");
}

DecodedText decodeSubtitleBytes(const QByteArray &bytes)
{
    if (const ByteOrderMark *mark = byteOrderMarkOf(bytes)) {
        const char *data = bytes.constData() + mark->length;
        const qsizetype size = bytes.size() - mark->length;
        if (std::strcmp(mark->icuName, "UTF-8") == 0) {
            DecodedText result;
            result.charsetName = QString::fromLatin1(mark->shownName);
            result.text = decodeUtf8(data, size, &result.ok);
            return result;
        }
        if (isUtf16Mark(*mark) && !fitsUtf16Mark(*mark, data, size)) {
            DecodedText contradicted;
            contradicted.charsetName = QString::fromLatin1(mark->shownName);
            return contradicted;
        }
        return decodeWith(mark->icuName, QString::fromLatin1(mark->shownName), data, size);
    }

    if (const char *utf16 = unmarkedUtf16Of(bytes)) {
        DecodedText result =
            decodeWith(utf16, QString::fromLatin1(utf16), bytes.constData(), bytes.size());
        if (result.ok)
            return result;
    }

    DecodedText result;
    result.text = decodeUtf8(bytes.constData(), bytes.size(), &result.ok);
    if (result.ok) {
        result.charsetName = QStringLiteral("UTF-8");
        return result;
    }

    // The whole file must decode in the set its sample names; where it does not, the
    // sample misled and uchardet reads the whole file.
    const QByteArrayView sample = detectionSample(bytes);
    DecodedText fromSample = decodeAsDetectedIn(bytes, sample);
    if (fromSample.ok || sample.size() == bytes.size())
        return fromSample;
    return decodeAsDetectedIn(bytes, bytes);
}

DecodedText decodeStrictlyAs(const QByteArray &bytes, const QByteArray &icuName)
{
    return decodeWith(icuName.constData(), QString::fromLatin1(icuName), bytes.constData(),
                      bytes.size());
}

std::optional<QString> decodeBytesAs(const QByteArray &bytes, const QString &charsetName)
{
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open(charsetName.toLatin1().constData(), &status));
    QString text;
    if (U_FAILURE(status) || !decodeWhole(converter.get(), bytes.constData(), bytes.size(), &text))
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

#include "textdecoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <uchardet/uchardet.h>

#include <cstring>
#include <memory>

namespace {

// Strict UTF-8 check (RFC 3629): no overlong forms, no surrogates, nothing past
// U+10FFFF, no truncated sequence at the end. Runs of ASCII are skipped eight
// bytes at a time, which is what most subtitle text is.
bool isValidUtf8(const unsigned char *p, size_t n)
{
    const unsigned char *end = p + n;
    while (p < end) {
        if (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t length;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0; // overlong
            else if (c == 0xED)
                high = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90; // overlong
            else if (c == 0xF4)
                high = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        if (size_t(end - p) < length)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (size_t i = 2; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += length;
    }
    return true;
}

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

// Decodes all of |data| or fails; never substitutes.
bool decodeStrictly(UConverter *converter, const char *data, qsizetype size, QString *text)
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
        ucnv_toUnicode(converter, &target, targetStart + out.size(), &source, sourceEnd,
                       nullptr, true, &status);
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
        if (bytes.size() >= mark.length && std::memcmp(bytes.constData(), mark.bytes, size_t(mark.length)) == 0)
            return &mark;
    }
    return nullptr;
}

QString decodeUtf8(const char *data, qsizetype size, bool *ok)
{
    *ok = isValidUtf8(reinterpret_cast<const unsigned char *>(data), size_t(size));
    if (!*ok)
        return {};
    QString text = QString::fromUtf8(data, size);
    if (text.isNull())
        text = QStringLiteral(""); // decoded, though empty
    return text;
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
    result.ok = decodeStrictly(converter.get(), data, size, &result.text);
    if (!result.ok)
        result.text.clear();
    return result;
}

// uchardet's name for the whole byte sequence; empty when it names nothing.
QByteArray detectedCharset(const QByteArray &bytes)
{
    uchardet_t detector = uchardet_new();
    QByteArray name;
    if (uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size())) == 0) {
        uchardet_data_end(detector);
        name = uchardet_get_charset(detector);
    }
    uchardet_delete(detector);
    return name;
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
        return decodeWith(mark->icuName, QString::fromLatin1(mark->shownName), data, size);
    }

    DecodedText result;
    result.text = decodeUtf8(bytes.constData(), bytes.size(), &result.ok);
    if (result.ok) {
        result.charsetName = QStringLiteral("UTF-8");
        return result;
    }

    const QByteArray name = detectedCharset(bytes);
    if (name.isEmpty()) {
        result.charsetName = unknownCharsetName();
        return result;
    }
    return decodeWith(name.constData(), QString::fromLatin1(name), bytes.constData(), bytes.size());
}

#include "textdecoding.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <uchardet/uchardet.h>

#include <cstring>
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

// Strict UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF,
// no truncated sequence): Qt's decoder counts every such sequence as an error,
// which tests/formats/textdecoding_test.cpp checks against ICU's strict converter.
// Decoding piece by piece stops at the first bad piece, so that a GBK file is
// not decoded whole as UTF-8 before it is found not to be.
QString decodeUtf8(const char *data, qsizetype size, bool *ok)
{
    constexpr qsizetype pieceSize = 256 * 1024;
    QString text(size, Qt::Uninitialized); // never more UTF-16 units than bytes
    QChar *out = text.data();
    for (qsizetype from = 0; from < size;) {
        qsizetype to = qMin(size, from + pieceSize);
        // End the piece before a continuation byte: on a character boundary when
        // the bytes are valid. (Pieces of invalid bytes stay invalid, and pieces of
        // valid bytes cut on boundaries stay valid.)
        for (int back = 0; back < 3 && to < size && to > from + 1
                           && (static_cast<unsigned char>(data[to]) & 0xC0) == 0x80;
             ++back)
            --to;
        // A fresh stateless decoder per piece: an incomplete sequence at its end is
        // an error. ConvertInitialBom: a byte-order mark there is text (the file's
        // own mark was removed before).
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                         | QStringDecoder::Flag::ConvertInitialBom);
        out = decoder.appendToBuffer(out, QByteArrayView(data + from, to - from));
        if (decoder.hasError()) {
            *ok = false;
            return {};
        }
        from = to;
    }
    *ok = true;
    text.truncate(out - text.constData());
    if (text.capacity() - text.size() > text.size() / 4)
        text.squeeze(); // ASCII-heavy text fills the buffer; Chinese leaves a third free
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

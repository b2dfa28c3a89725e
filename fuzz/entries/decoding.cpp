// Detection and decoding of a whole file's bytes.
#include "fuzzentries.h"

#include "formats/outputencoding.h"
#include "formats/textdecoding.h"

#include <QStringDecoder>

namespace FuzzEntries {
namespace {

bool isStrictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

void decoding(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText decoded = decodeSubtitleBytes(bytes);
    FUZZ_CHECK(!decoded.charsetName.isEmpty());
    if (!decoded.ok) {
        FUZZ_CHECK(decoded.text.isEmpty());
        FUZZ_CHECK(!isStrictUtf8(bytes)); // valid UTF-8 always decodes
        return;
    }
    // Whatever opens can be saved again in UTF-8 and UTF-16 (no lone surrogates).
    const EncodedText utf8 = encodeText(decoded.text, OutputEncoding::Utf8);
    FUZZ_CHECK(utf8.ok);
    FUZZ_CHECK(encodeText(decoded.text, OutputEncoding::Utf16).ok);
    // UTF-8 comes back byte for byte, without its byte-order mark.
    if (decoded.charsetName == u"UTF-8") {
        const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF")
                                        ? QByteArrayView(bytes).sliced(3)
                                        : QByteArrayView(bytes);
        FUZZ_CHECK(utf8.bytes == body);
    }
}

} // namespace FuzzEntries

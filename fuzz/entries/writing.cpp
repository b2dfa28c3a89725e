/*
 * Saves one subtitle text by two routes and requires them to agree. The lines already read are
 * written whole first, and that result becomes the expected value for converting the raw text
 * directly. Success, bytes and error text are all compared.
 */
#include "writing.h"

#include "fuzzentries.h"

#include "formats/subtitlefile.h"

#include <QBuffer>

namespace {

void checkConversionGives(const EncodedText &whole, QStringView text, SubtitleFormat from,
                          SubtitleFormat to, OutputEncoding encoding)
{
    // Declared before the buffer, which writes into this array through a pointer and so must not
    // outlive it.
    QByteArray converted;
    QBuffer buffer(&converted);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    // |read| holds the styles of an ASS text, none of an SRT text: none added.
    const bool written =
        SubtitleFile::convertTo(buffer, text, from, StyleList(), to, encoding, &error);
    // After a failure only the error text is compared; whatever reached the buffer by then is
    // ignored.
    FUZZ_CHECK(written == whole.ok);
    if (written)
        FUZZ_CHECK(converted == whole.bytes);
    else
        FUZZ_CHECK(error == whole.error);
}

} // namespace

void checkWritingAndConversion(QStringView text, SubtitleFormat from, const SubtitleData &read)
{
    for (const SubtitleFormat to : {SubtitleFormat::Srt, SubtitleFormat::Ass}) {
        for (int position = 0; position <= 4; ++position) {
            const OutputEncoding encoding = outputEncodingAt(position);
            const EncodedText written = SubtitleFile::write(read, to, encoding);
            FUZZ_CHECK(written.ok || !written.error.isEmpty());
            // UTF-8 and UTF-16 hold every text a reader can give.
            if (encoding == OutputEncoding::Utf8 || encoding == OutputEncoding::Utf16)
                FUZZ_CHECK(written.ok);
            if (encoding == OutputEncoding::Utf8 || encoding == OutputEncoding::Big5)
                checkConversionGives(written, text, from, to, encoding);
        }
    }
}

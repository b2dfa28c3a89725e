#include "writing.h"

#include "fuzzentries.h"

#include "formats/subtitlefile.h"

#include <QBuffer>

void checkWritingAgrees(const SubtitleData &data, bool srt)
{
    for (int position = 0; position <= 4; ++position) {
        const OutputEncoding encoding = outputEncodingAt(position);
        const EncodedText whole = SubtitleFile::write(data, srt, encoding);
        QByteArray pieces;
        QBuffer buffer(&pieces);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        const bool written = SubtitleFile::writeTo(buffer, data, srt, encoding, &error);
        FUZZ_CHECK(written == whole.ok);
        if (written)
            FUZZ_CHECK(pieces == whole.bytes);
        else
            FUZZ_CHECK(!error.isEmpty() && !whole.error.isEmpty());
        // UTF-8 and UTF-16 hold every text a reader can give.
        if (encoding == OutputEncoding::Utf8 || encoding == OutputEncoding::Utf16)
            FUZZ_CHECK(whole.ok);
    }
}

void checkConversionAgrees(QStringView text, bool srtIn, const SubtitleData &read)
{
    for (const bool srtOut : {true, false}) {
        for (const OutputEncoding encoding : {OutputEncoding::Utf8, OutputEncoding::Big5}) {
            const EncodedText whole = SubtitleFile::write(read, srtOut, encoding);
            QByteArray converted;
            QBuffer buffer(&converted);
            buffer.open(QIODevice::WriteOnly);
            QString error;
            // |read| holds the styles of an ASS text, none of an SRT text: none added.
            const bool written =
                SubtitleFile::convertTo(buffer, text, srtIn, StyleList(), srtOut, encoding, &error);
            FUZZ_CHECK(written == whole.ok);
            if (written)
                FUZZ_CHECK(converted == whole.bytes);
            else
                FUZZ_CHECK(error == whole.error);
        }
    }
}

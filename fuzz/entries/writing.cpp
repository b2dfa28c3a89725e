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

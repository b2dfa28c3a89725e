// The batch converter on a whole file, read as SRT and as ASS.
#include "fuzzentries.h"

#include "batch/subtitleexport.h"
#include "formats/textdecoding.h"

namespace FuzzEntries {

// Decodes once, then converts the same text under both names to both targets, so text in one
// format is also read as the other. Bytes that do not decode end the run without a failed check.
void batchReaders(const uint8_t *data, size_t size)
{
    const DecodedText decoded =
        decodeSubtitleBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!decoded.ok)
        return;
    const QString header = SubtitleExport::defaultAssHeader();
    for (const QString name : {QStringLiteral("in.srt"), QStringLiteral("in.ass")}) {
        for (const SubtitleFormat target : {SubtitleFormat::Srt, SubtitleFormat::Ass}) {
            qsizetype skipped = 0;
            const QString out =
                SubtitleExport::convertText(decoded.text, name, target, header, &skipped);
            FUZZ_CHECK(skipped >= 0);
            // Pairs that take no typed header are checked for the skipped count alone.
            if (SubtitleExport::takesTypedHeader(name, target))
                FUZZ_CHECK(out.startsWith(header));
        }
    }
}

} // namespace FuzzEntries

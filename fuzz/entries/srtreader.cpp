// The SRT reader on a whole file, compared with its reading rules written plainly.
#include "fuzzentries.h"
#include "writing.h"

#include "core/formats/srtreference.h"
#include "formats/srtformat.h"
#include "formats/textdecoding.h"

namespace FuzzEntries {

void srtReader(const uint8_t *data, size_t size)
{
    const DecodedText decoded =
        decodeSubtitleBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!decoded.ok)
        return;
    SubtitleData read;
    read.textMarkup = TextMarkup::Srt; // as the editor reads an SRT file
    SrtFormat::parseSRT(decoded.text, read.array);
    FUZZ_CHECK(read.array == referenceParseSRT(decoded.text));
    for (const SubtitleModel &line : read.array)
        FUZZ_CHECK(line.FromTime().size() == 12 && line.ToTime().size() == 12);
    checkWritingAndConversion(decoded.text, SubtitleFormat::Srt, read);
}

} // namespace FuzzEntries

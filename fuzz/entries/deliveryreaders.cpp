// The WebVTT, BCC, LRC and TTML readers on a whole file, and every writer on what
// they read.
#include "fuzzentries.h"

#include "formats/subtitlefile.h"
#include "formats/textdecoding.h"

namespace FuzzEntries {
namespace {

constexpr SubtitleFormat delivered[] = {SubtitleFormat::WebVtt, SubtitleFormat::Bcc,
                                        SubtitleFormat::Lrc, SubtitleFormat::Ttml};
constexpr SubtitleFormat everyFormat[] = {SubtitleFormat::Srt,    SubtitleFormat::Ass,
                                          SubtitleFormat::WebVtt, SubtitleFormat::Bcc,
                                          SubtitleFormat::Lrc,    SubtitleFormat::Ttml};

qsizetype shownLines(const SubtitleData &data)
{
    return std::count_if(data.array.begin(), data.array.end(),
                         [](const SubtitleModel &line) { return !line.isComment(); });
}

// What a writer of these formats gives, its reader takes back: every line but in
// LRC (which leaves out lines without text), and nothing refused but lyrics left
// without a line.
void checkReadBack(const SubtitleData &read, SubtitleFormat format, const QByteArray &bytes)
{
    SubtitleData again;
    ReadOutcome outcome;
    SubtitleFile::parse(QString::fromUtf8(bytes), format, again, nullptr, &outcome);
    if (format == SubtitleFormat::Lrc) {
        FUZZ_CHECK(outcome.ok() || outcome.error == QStringLiteral("未找到字幕行"));
        FUZZ_CHECK(shownLines(again) <= shownLines(read));
        return;
    }
    FUZZ_CHECK(outcome.ok());
    FUZZ_CHECK(shownLines(again) == shownLines(read));
}

} // namespace

void deliveryReaders(const uint8_t *data, size_t size)
{
    const DecodedText decoded =
        decodeSubtitleBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!decoded.ok)
        return;
    for (const SubtitleFormat format : delivered) {
        SubtitleData read;
        ReadOutcome outcome;
        QList<qsizetype> skipped;
        SubtitleFile::parse(decoded.text, format, read, &skipped, &outcome);
        if (!outcome.ok()) {
            FUZZ_CHECK(read.array.isEmpty() && !outcome.error.isEmpty());
            continue;
        }
        for (const SubtitleModel &line : read.array)
            FUZZ_CHECK(line.FromTime().size() == 12 && line.ToTime().size() == 12);
        for (const SubtitleFormat target : everyFormat) {
            const EncodedText written = SubtitleFile::write(read, target, OutputEncoding::Utf8);
            if (!written.ok)
                continue; // a lone surrogate cannot be written
            if (target != SubtitleFormat::Srt && target != SubtitleFormat::Ass)
                checkReadBack(read, target, written.bytes);
        }
    }
}

} // namespace FuzzEntries

// The batch converter's own SRT and ASS rules on a whole file.
#include "fuzzentries.h"

#include "batch/srttimescan.h"
#include "batch/subtitleexport.h"
#include "formats/textdecoding.h"

#include <QRegularExpression>

namespace FuzzEntries {
namespace {

// The expression the start-time scanner stands for, as an engine runs it.
QList<qsizetype> engineStartPositions(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((\d+:\d+:\d+,\d+)\s*-->\s*(\d+:\d+:\d+,\d+)\s*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QList<qsizetype> starts;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        starts.append(match.capturedStart(1));
    return starts;
}

QList<qsizetype> scannerStartPositions(const QString &text)
{
    QList<qsizetype> starts;
    for (const QStringView start : SrtTimeScan::startTimes(text))
        starts.append(start.data() - text.data());
    return starts;
}

} // namespace

void batchReaders(const uint8_t *data, size_t size)
{
    const DecodedText decoded =
        decodeSubtitleBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!decoded.ok)
        return;
    FUZZ_CHECK(scannerStartPositions(decoded.text) == engineStartPositions(decoded.text));

    const QString header = SubtitleExport::defaultAssHeader();
    for (const QString name : {QStringLiteral("in.srt"), QStringLiteral("in.ass")}) {
        for (const SubtitleFormat target : {SubtitleFormat::Srt, SubtitleFormat::Ass}) {
            qsizetype skipped = 0;
            const std::optional<QString> out =
                SubtitleExport::convertText(decoded.text, name, target, header, &skipped);
            FUZZ_CHECK(skipped >= 0);
            if (out && target == SubtitleFormat::Ass)
                FUZZ_CHECK(out->startsWith(header));
        }
    }
}

} // namespace FuzzEntries

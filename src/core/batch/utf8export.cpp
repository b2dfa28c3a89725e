#include "utf8export.h"

#include "batchfileio.h"
#include "outputclash.h"
#include "outputfolder.h"
#include "parallelentries.h"

namespace Utf8Export {
namespace {

QString outputPath(const KeyValueTools &entry)
{
    return entry.outURl + QLatin1Char('/') + entry.names;
}

// Exports one entry; the reason it was skipped, or nothing when it was written.
std::optional<QString> exportEntry(const KeyValueTools &entry)
{
    QString reason;
    const std::optional<QString> text = BatchFileIO::readText(entry.intURL, &reason);
    if (!text)
        return reason;
    if (!BatchFileIO::writeUtf8(outputPath(entry), *text))
        return BatchFileIO::writeFailure();
    return std::nullopt;
}

} // namespace

BatchSummary exportUTF8(const QList<KeyValueTools> &entries, const QString &outputFolder,
                        const BatchProgress &progress)
{
    BatchSummary summary;
    summary.action = QStringLiteral("已写入");
    if (entries.isEmpty())
        return summary;
    OutputFolder::create(outputFolder);
    const QStringList clashes = OutputClash::reasons(entries, outputPath);
    ParallelEntries::run(
        entries.size(), [&](qsizetype i) { return outputPath(entries.at(i)); },
        [&](qsizetype i) -> std::optional<QString> {
            if (!clashes.at(i).isEmpty())
                return clashes.at(i);
            return exportEntry(entries.at(i));
        },
        [&](qsizetype i, const std::optional<QString> &reason) {
            if (reason)
                summary.skip(entries.at(i).intURL, *reason);
            else
                ++summary.done;
            if (progress)
                progress(i + 1, entries.size());
        });
    return summary;
}

} // namespace Utf8Export

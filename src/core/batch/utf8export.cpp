/*
 * Re-encodes files as UTF-8 by giving OutputBatch::run() two functions: outputPath() names an
 * entry's output, and exportEntry() reads and writes one entry, returning a reason when it fails.
 * The charset passes unchanged to the reader.
 */
#include "utf8export.h"

#include "batchfileio.h"
#include "outputbatch.h"

namespace Utf8Export {
namespace {

QString outputPath(const KeyValueTools &entry)
{
    return entry.outURl + QLatin1Char('/') + entry.names;
}

// Exports one entry; the reason it was skipped, or nothing when it was written.
std::optional<QString> exportEntry(const KeyValueTools &entry, const QString &charset)
{
    // |reason| is filled by the reader and returned only when it gives no text; a failed write has
    // its own words.
    QString reason;
    const std::optional<QString> text = BatchFileIO::readText(entry.intURL, &reason, charset);
    if (!text)
        return reason;
    if (!BatchFileIO::writeUtf8(outputPath(entry), *text))
        return BatchFileIO::writeFailure();
    return std::nullopt;
}

} // namespace

BatchSummary exportUTF8(const QList<KeyValueTools> &entries, const QString &outputFolder,
                        const BatchProgress &progress, const QString &charset)
{
    // The summary still names its action, though no entry was run and no folder is needed.
    if (entries.isEmpty()) {
        BatchSummary summary;
        summary.action = QStringLiteral("已写入");
        return summary;
    }
    return OutputBatch::run(
        entries, QStringLiteral("已写入"), outputFolder, outputPath,
        [&charset](const KeyValueTools &entry) {
            return OutputBatch::Outcome{exportEntry(entry, charset)};
        },
        progress);
}

} // namespace Utf8Export

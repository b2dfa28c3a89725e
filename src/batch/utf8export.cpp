/*
 * Writes the text of each entry's file as UTF-8 to the entry's own outURl; the outputFolder
 * argument only says which folder to create. A failed entry is recorded in the summary and the
 * loop goes on.
 */
#include "utf8export.h"

#include "batchfileio.h"
#include "outputfolder.h"

namespace Utf8Export {

BatchSummary exportUTF8(const QList<KeyValueTools> &entries, const QString &outputFolder,
                        const BatchProgress &progress)
{
    BatchSummary summary;
    summary.action = QStringLiteral("已写入");
    if (entries.isEmpty())
        return summary;
    OutputFolder::create(outputFolder);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const KeyValueTools &entry = entries.at(i);
        QString reason;
        const std::optional<QString> text = BatchFileIO::readText(entry.intURL, &reason);
        if (!text)
            summary.skip(entry.intURL, reason);
        else if (!BatchFileIO::writeUtf8(entry.outURl + QLatin1Char('/') + entry.names, *text))
            summary.skip(entry.intURL, BatchFileIO::writeFailure());
        else
            ++summary.done;
        // Runs for skipped entries too, so the last call reports the full total.
        if (progress)
            progress(i + 1, entries.size());
    }
    return summary;
}

} // namespace Utf8Export

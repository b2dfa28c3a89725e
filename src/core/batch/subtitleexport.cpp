#include "subtitleexport.h"

#include "batchfileio.h"
#include "outputbatch.h"
#include "subtitlelines.h"

#include "formats/srttags.h"
#include "model/styleentry.h"

namespace SubtitleExport {

SubtitleFormat targetAt(int position)
{
    return position == 1 ? SubtitleFormat::Srt : SubtitleFormat::Ass;
}

QString defaultAssHeader()
{
    return QStringLiteral("[Script Info]\r\n"
                          "ScriptType: v4.00+\r\n"
                          "PlayResX: 1920\r\n"
                          "PlayResY: 1080\r\n"
                          "WrapStyle: 0\r\n"
                          "ScaledBorderAndShadow: yes\r\n"
                          "\r\n"
                          "[V4+ Styles]\r\n"
                          "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                          "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, "
                          "ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
                          "Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
                          "Style: Default") +
           builtInDefaultStyleValue() +
           QStringLiteral("\r\n"
                          "\r\n"
                          "[Events]\r\n"
                          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, "
                          "MarginV, Effect, Text\r\n");
}

QString outputPath(const KeyValueTools &entry, SubtitleFormat target)
{
    return entry.outURl + QLatin1Char('/') + BatchPath::withoutExtension(entry.names) +
           (target == SubtitleFormat::Srt ? QLatin1String(".srt") : QLatin1String(".ass"));
}

QString convertText(const QString &text, const QString &name, SubtitleFormat target,
                    const QString &header, qsizetype *skippedRows)
{
    const bool fromSrt = subtitleFormatOfName(name) == SubtitleFormat::Srt;
    SubtitleLines lines =
        fromSrt ? SubtitleLinesText::readSrt(text) : SubtitleLinesText::readAss(text, skippedRows);
    if (target == SubtitleFormat::Srt)
        return SubtitleLinesText::writeSrt(lines);
    if (fromSrt) { // players show SRT's tags in an ASS script as text
        for (QString &lineText : lines.texts)
            lineText = SrtTags::toOverrideBlocks(lineText);
    }
    return SubtitleLinesText::writeAss(lines, header, skippedRows);
}

namespace {

// Converts one entry; the reason it was skipped, or nothing when it was written.
std::optional<QString> exportEntry(const KeyValueTools &entry, SubtitleFormat target,
                                   const QString &header, qsizetype *skippedRows)
{
    QString reason;
    const std::optional<QString> text = BatchFileIO::readText(entry.intURL, &reason);
    if (!text)
        return reason;
    qsizetype rows = 0;
    const QString output = convertText(*text, entry.names, target, header, &rows);
    if (!BatchFileIO::writeUtf8(outputPath(entry, target), output))
        return BatchFileIO::writeFailure();
    *skippedRows += rows;
    return std::nullopt;
}

} // namespace

BatchSummary startExportSubtitle(const QList<KeyValueTools> &entries, SubtitleFormat target,
                                 const QString &header, const QString &outputFolder,
                                 const BatchProgress &progress)
{
    return OutputBatch::run(
        entries, QStringLiteral("已转换"), outputFolder,
        [target](const KeyValueTools &entry) { return outputPath(entry, target); },
        [&](const KeyValueTools &entry) {
            OutputBatch::Outcome outcome;
            outcome.skipReason = exportEntry(entry, target, header, &outcome.skippedRows);
            return outcome;
        },
        progress);
}

} // namespace SubtitleExport

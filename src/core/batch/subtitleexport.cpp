/*
 * Converts subtitle files between formats, one output per entry, by one of two routes. Pairs made
 * of SRT and ASS go through the batch's own line pass in SubtitleLinesText; a pair with another
 * format on either side goes through SubtitleFile's parser and writer. startExportSubtitle hands
 * exportEntry to OutputBatch::run, which calls it on worker threads, so each call keeps its
 * results in its own Outcome. The note about headers is added after the run, since it depends on
 * which entries were skipped.
 */
#include "subtitleexport.h"

#include "batchfileio.h"
#include "outputbatch.h"
#include "subtitlelines.h"

#include "formats/openedsubtitle.h"
#include "formats/srttags.h"
#include "formats/subtitlefile.h"
#include "model/styleentry.h"

#include <QSet>

namespace SubtitleExport {

SubtitleFormat targetAt(int position)
{
    // The order is the pop-up's order: 0 gives ASS, 1 SRT, 2 WebVTT, 3 BCC, 4 LRC and 5 TTML. A
    // position outside the table, such as -1 or 6, gives ASS.
    static constexpr SubtitleFormat targets[] = {SubtitleFormat::Ass,    SubtitleFormat::Srt,
                                                 SubtitleFormat::WebVtt, SubtitleFormat::Bcc,
                                                 SubtitleFormat::Lrc,    SubtitleFormat::Ttml};
    return position >= 0 && position < int(std::size(targets)) ? targets[position]
                                                               : SubtitleFormat::Ass;
}

QString defaultAssHeader()
{
    // The style value is joined straight to "Style: Default", with no separator added here. The
    // text must end with a row end, because writeAss appends the first "Dialogue:" row directly to
    // the header, and the columns of the Events Format row must stay in the order writeAss fills
    // them.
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
    // "ep01.srt" and "ep01.ass" both become "ep01.ass" for an ASS target; the run uses this path
    // to find such clashes.
    return entry.outURl + QLatin1Char('/') + BatchPath::withoutExtension(entry.names) +
           QLatin1Char('.') + formatExtension(target);
}

bool takesTypedHeader(const QString &name, SubtitleFormat target)
{
    return target == SubtitleFormat::Ass && inputFormat(name) == SubtitleFormat::Srt;
}

SubtitleFormat inputFormat(const QString &name)
{
    // A name whose format is not recognised is read as ASS.
    return subtitleFormatOfName(name).value_or(SubtitleFormat::Ass);
}

namespace {

bool isSrtOrAss(SubtitleFormat format)
{
    return format == SubtitleFormat::Srt || format == SubtitleFormat::Ass;
}

// Through the editor's own reader and writer: the formats the batch's line pass
// does not know. A file that cannot be read, or written, gives no text.
std::optional<QString> convertedByFormats(const QString &text, SubtitleFormat from,
                                          SubtitleFormat target, qsizetype *skippedRows,
                                          QString *reason)
{
    // |reason| is set only when nothing is returned. The count in |skippedRows| is added to, not
    // replaced, and this happens before writing, so it may have grown even when the write fails.
    SubtitleData data;
    QList<qsizetype> skipped;
    ReadOutcome outcome;
    SubtitleFile::parse(text, from, data, &skipped, &outcome);
    if (!outcome.ok()) {
        *reason = outcome.error;
        return std::nullopt;
    }
    // Input other than ASS gets a style entry named "Default" before the data is written.
    if (from != SubtitleFormat::Ass)
        data.arraStyle.append(StyleEntry{QStringLiteral("Default"), builtInDefaultStyleValue()});
    *skippedRows += skipped.size();
    const EncodedText encoded = SubtitleFile::write(data, target, OutputEncoding::Utf8);
    if (!encoded.ok) {
        *reason = encoded.error;
        return std::nullopt;
    }
    // The writer gives bytes, but callers work with text, so the UTF-8 is decoded again;
    // exportEntry encodes it once more when it writes the file.
    return QString::fromUtf8(encoded.bytes);
}

} // namespace

QString convertText(const QString &text, const QString &name, SubtitleFormat target,
                    const QString &header, qsizetype *skippedRows)
{
    const SubtitleFormat from = inputFormat(name);
    if (!isSrtOrAss(from) || !isSrtOrAss(target)) {
        QString reason;
        // A failure gives an empty text here and its reason is dropped. exportEntry calls
        // convertedByFormats itself for these formats so that it can report the reason.
        return convertedByFormats(text, from, target, skippedRows, &reason).value_or(QString());
    }
    if (inputFormat(name) == SubtitleFormat::Srt) {
        SubtitleLines lines = SubtitleLinesText::readSrt(text);
        if (target == SubtitleFormat::Srt)
            return SubtitleLinesText::writeSrt(lines);
        // Done after the SRT return above, so SRT to SRT keeps the tags as they were read.
        for (QString &lineText : lines.texts) // players show SRT's tags in an ASS script as text
            lineText = SrtTags::toOverrideBlocks(lineText);
        return SubtitleLinesText::writeAss(lines, header, skippedRows);
    }
    if (target == SubtitleFormat::Srt)
        return SubtitleLinesText::writeSrt(SubtitleLinesText::readAss(text, skippedRows));
    // Reached for ASS to ASS only, since both formats are SRT or ASS by now and the other three
    // pairs have returned.
    return SubtitleLinesText::rewriteAss(text, skippedRows);
}

namespace {

// Converts one entry; the reason it was skipped, or nothing when it was written.
std::optional<QString> exportEntry(const KeyValueTools &entry, SubtitleFormat target,
                                   const QString &header, const QString &charset,
                                   qsizetype *skippedRows)
{
    QString reason;
    const std::optional<QString> text = BatchFileIO::readText(entry.intURL, &reason, charset);
    if (!text)
        return reason;
    const SubtitleFormat from = inputFormat(entry.names);
    // Counted locally and handed to the caller after the write succeeds, so rows from a skipped
    // file do not enter the total.
    qsizetype rows = 0;
    QString output;
    // This conversion comes before the check for subtitle lines, so a file the parser rejects is
    // reported with the parser's error. Its output is dropped if the check then finds no lines.
    if (!isSrtOrAss(from) || !isSrtOrAss(target)) {
        std::optional<QString> converted = convertedByFormats(*text, from, target, &rows, &reason);
        if (!converted)
            return reason;
        output = std::move(*converted);
    }
    if (!holdsSubtitleLines(*text, from))
        return noSubtitleLinesReason(QString());
    if (isSrtOrAss(from) && isSrtOrAss(target))
        output = convertText(*text, entry.names, target, header, &rows);
    // Writing comes last: an entry skipped for one of the reasons above has not touched its output
    // path.
    if (!BatchFileIO::writeUtf8(outputPath(entry, target), output))
        return BatchFileIO::writeFailure();
    *skippedRows += rows;
    return std::nullopt;
}

// "2 个 SRT 文件用了所填的文件头，1 个 ASS 文件保留了自己的文件头": which of the
// converted files start with the typed header.
QString headerNote(const QList<KeyValueTools> &entries, const BatchSummary &summary,
                   SubtitleFormat target)
{
    // The header is a matter of ASS output, so other targets get no note, nor does a run that
    // converted nothing.
    if (target != SubtitleFormat::Ass || summary.done == 0)
        return {};
    QSet<QString> skipped;
    for (const BatchProblem &problem : summary.skipped)
        skipped.insert(problem.path);
    qsizetype typed = 0;
    qsizetype own = 0;
    for (const KeyValueTools &entry : entries) {
        if (skipped.contains(entry.intURL))
            continue;
        ++(takesTypedHeader(entry.names, target) ? typed : own);
    }
    QStringList parts;
    if (typed > 0)
        parts.append(QStringLiteral("%1 个 SRT 文件用了所填的文件头").arg(typed));
    if (own > 0)
        parts.append(QStringLiteral("%1 个 ASS 文件保留了自己的文件头").arg(own));
    // A kind with a count of 0 adds no part, so the comma appears only when both kinds occur.
    return parts.join(QStringLiteral("，"));
}

} // namespace

BatchSummary startExportSubtitle(const QList<KeyValueTools> &entries, SubtitleFormat target,
                                 const QString &header, const QString &outputFolder,
                                 const BatchProgress &progress, const QString &charset)
{
    BatchSummary summary = OutputBatch::run(
        entries, QStringLiteral("已转换"), outputFolder,
        [target](const KeyValueTools &entry) { return outputPath(entry, target); },
        [&](const KeyValueTools &entry) {
            // Local to the call, as several entries are treated at once; the captured target,
            // header and charset are only read.
            OutputBatch::Outcome outcome;
            outcome.skipReason = exportEntry(entry, target, header, charset, &outcome.skippedRows);
            return outcome;
        },
        progress);
    summary.note = headerNote(entries, summary, target);
    return summary;
}

} // namespace SubtitleExport

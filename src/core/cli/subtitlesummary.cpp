/*
 * Boils subtitles down to counts, names and a time span, then lays the result out as JSON.
 * addLines() is the one place where lines are tallied; it adds to what the summary already holds,
 * so it serves a complete list and a run of batches alike. For text, styles and sections gather in
 * one object and line figures in another, and the two are merged at the end.
 */
#include "subtitlesummary.h"

#include "formats/subtitlefile.h"

#include "formats/assformat.h"
#include "formats/srtformat.h"
#include "model/timecode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// A time as the lines hold it; a negative one shows as 0, as the readers read it.
qint64 lineTimeMs(const QString &text)
{
    return std::max<qint64>(0, TimeCode::convertStringTosmTime(text));
}

QJsonValue timeOrNull(const std::optional<qint64> &ms)
{
    return ms ? QJsonValue(summaryTime(*ms)) : QJsonValue(QJsonValue::Null);
}

} // namespace

namespace {

void addLines(SubtitleSummary &summary, const LineList &lines)
{
    summary.lines += lines.size();
    for (const SubtitleModel &line : lines) {
        // A comment line counts in both totals but gives no time, so a file of comments alone
        // leaves firstMs and lastMs unset.
        if (line.isComment()) {
            ++summary.commentLines;
            continue;
        }
        const qint64 from = line.startMs(lineTimeMs);
        const qint64 to = line.endMs(lineTimeMs);
        // A line may end before it starts: 5000 to 3000 still widens the span to 3000 and 5000.
        // The first shown line sets both ends through value_or().
        const qint64 early = std::min(from, to);
        const qint64 late = std::max(from, to);
        summary.firstMs = std::min(summary.firstMs.value_or(early), early);
        summary.lastMs = std::max(summary.lastMs.value_or(late), late);
    }
}

// Enough lines per batch that reading them costs nothing more, few enough that they
// take no memory to speak of.
constexpr qsizetype linesPerBatch = 8192;

// Reads the lines of |reader| a batch at a time into |summary|.
template <typename ReadBatch> void addLinesInBatches(SubtitleSummary &summary, ReadBatch readBatch)
{
    LineList lines;
    for (;;) {
        lines.clear();
        // A batch of 0 lines is the end signal; clearing beforehand keeps lines of the last batch
        // from being tallied again.
        if (readBatch(lines) == 0)
            return;
        addLines(summary, lines);
    }
}

} // namespace

SubtitleSummary summarizeSubtitles(const SubtitleData &data, const QString &encoding,
                                   SubtitleFormat format)
{
    SubtitleSummary summary;
    summary.encoding = encoding;
    summary.format = format;
    addLines(summary, data.array);
    for (const StyleEntry &style : data.arraStyle)
        summary.styles.append(style.key);
    for (const KeptSection &section : data.keptSections)
        summary.otherSections.append(section.name());
    return summary;
}

SubtitleSummary summarizeText(QStringView text, SubtitleFormat format, const QString &encoding,
                              const StyleList &addedStyles, QList<qsizetype> *skippedRows)
{
    SubtitleData header;
    SubtitleSummary lines;
    // Formats other than SRT and ASS are parsed in one go, so their lines do sit in memory
    // together.
    if (format != SubtitleFormat::Srt && format != SubtitleFormat::Ass) {
        SubtitleFile::parse(text, format, header, skippedRows);
        addLines(lines, header.array);
    } else if (format == SubtitleFormat::Srt) {
        SrtFormat::BlockReader reader(text, LineTexts::Borrowed);
        addLinesInBatches(lines,
                          [&](LineList &batch) { return reader.read(batch, linesPerBatch); });
        *skippedRows = reader.skippedRows();
    } else {
        AssFormat::ScriptReader reader(text, LineTexts::Borrowed);
        // Fills the styles and kept sections; the same reader then goes on to the dialogue lines.
        reader.readHeader(header);
        addLinesInBatches(
            lines, [&](LineList &batch) { return reader.readDialogues(batch, linesPerBatch); });
        *skippedRows = reader.skippedRows();
    }
    header.arraStyle.append(addedStyles);
    SubtitleSummary summary = summarizeSubtitles(header, encoding, format);
    // These replace the figures summarizeSubtitles() worked out from header, whose line list was
    // not filled from the batches.
    summary.lines = lines.lines;
    summary.commentLines = lines.commentLines;
    summary.firstMs = lines.firstMs;
    summary.lastMs = lines.lastMs;
    return summary;
}

QString summaryTime(qint64 ms)
{
    ms = std::max<qint64>(0, ms);
    // 3723004 ms comes out as "01:02:03,004". Minutes and seconds wrap at 60, the hours do not,
    // and their 2 is only a least width.
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / TimeCode::msPerHour, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QByteArray summaryJson(const SubtitleSummary &summary)
{
    // Without a shown line both ends are unset, and the duration becomes null rather than 0.
    const bool shown = summary.firstMs && summary.lastMs;
    const std::optional<qint64> durationMs =
        shown ? std::optional(*summary.lastMs - *summary.firstMs) : std::nullopt;
    QJsonObject object{
        {QStringLiteral("encoding"), summary.encoding},
        {QStringLiteral("format"), formatExtension(summary.format)},
        {QStringLiteral("lines"), summary.lines},
        {QStringLiteral("commentLines"), summary.commentLines},
        {QStringLiteral("styles"), QJsonArray::fromStringList(summary.styles)},
        {QStringLiteral("otherSections"), QJsonArray::fromStringList(summary.otherSections)},
        {QStringLiteral("firstTime"), timeOrNull(summary.firstMs)},
        {QStringLiteral("lastTime"), timeOrNull(summary.lastMs)},
        {QStringLiteral("duration"), timeOrNull(durationMs)},
        {QStringLiteral("durationMs"),
         durationMs ? QJsonValue(*durationMs) : QJsonValue(QJsonValue::Null)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

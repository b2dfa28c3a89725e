/*
 * Condenses a read subtitle file into counts, names and a time span, and lays the result out as
 * text or JSON. summarizeSubtitles walks the lines once and leaves the span unset when every line
 * is a comment. summaryJson carries that absence through as null, and summaryTime lays out each
 * time that exists.
 */
#include "subtitlesummary.h"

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

// Null keeps "no shown line" apart from a real time of "00:00:00,000".
QJsonValue timeOrNull(const std::optional<qint64> &ms)
{
    return ms ? QJsonValue(summaryTime(*ms)) : QJsonValue(QJsonValue::Null);
}

} // namespace

SubtitleSummary summarizeSubtitles(const SubtitleData &data, const QString &encoding,
                                   SubtitleFormat format)
{
    SubtitleSummary summary;
    summary.encoding = encoding;
    summary.format = format;
    summary.lines = data.array.size();
    for (const SubtitleModel &line : data.array) {
        // Comment lines are already in the total from the array size; skipping them here only
        // keeps their times out of the span.
        if (line.isComment()) {
            ++summary.commentLines;
            continue;
        }
        const qint64 from = lineTimeMs(line.FromTime());
        const qint64 to = lineTimeMs(line.ToTime());
        // A line may end before it starts: 5000 to 3000 still covers 3000 to 5000.
        const qint64 early = std::min(from, to);
        const qint64 late = std::max(from, to);
        // value_or lets the first shown line set the span; starting from 0 would pin the earliest
        // time at 0.
        summary.firstMs = std::min(summary.firstMs.value_or(early), early);
        summary.lastMs = std::max(summary.lastMs.value_or(late), late);
    }
    for (const StyleEntry &style : data.arraStyle)
        summary.styles.append(style.key);
    for (const KeptSection &section : data.keptSections)
        summary.otherSections.append(section.name());
    return summary;
}

QString summaryTime(qint64 ms)
{
    ms = std::max<qint64>(0, ms);
    // The widths are minimums, so 3723004 gives "01:02:03,004" and a hundred hours give
    // "100:00:00,000".
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / TimeCode::msPerHour, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QByteArray summaryJson(const SubtitleSummary &summary)
{
    const bool shown = summary.firstMs && summary.lastMs;
    const std::optional<qint64> durationMs =
        shown ? std::optional(*summary.lastMs - *summary.firstMs) : std::nullopt;
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the output.
    QJsonObject object{
        {QStringLiteral("encoding"), summary.encoding},
        {QStringLiteral("format"),
         summary.format == SubtitleFormat::Srt ? QStringLiteral("srt") : QStringLiteral("ass")},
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

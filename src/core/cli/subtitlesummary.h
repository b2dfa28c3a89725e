#pragma once

#include "formats/subtitleformat.h"
#include "model/subtitledata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What `cueline info` tells of a file it read.
struct SubtitleSummary
{
    QString encoding; // the detected character set: "UTF-8", "GB18030", ...
    SubtitleFormat format = SubtitleFormat::Srt;
    qsizetype lines = 0; // comment lines included
    qsizetype commentLines = 0;
    QStringList styles;
    QStringList otherSections; // kept sections the editor does not read: "Fonts", ...
    // The span the shown lines cover, from the earliest time any of them names (start
    // or end) to the latest; nothing when no line is shown.
    std::optional<qint64> firstMs;
    std::optional<qint64> lastMs;
};

SubtitleSummary summarizeSubtitles(const SubtitleData &data, const QString &encoding,
                                   SubtitleFormat format);

// The summary of decoded |text| read as |format|, with |addedStyles| after its own,
// as summarizeSubtitles() gives it for the data the reader makes, but a batch of
// lines at a time: the lines are never held all at once. The rows the reader
// passed over go to |skippedRows|.
SubtitleSummary summarizeText(QStringView text, SubtitleFormat format, const QString &encoding,
                              const StyleList &addedStyles, QList<qsizetype> *skippedRows);

// One JSON object, keys in camelCase: encoding, format ("srt" or "ass"), lines,
// commentLines, styles, otherSections, firstTime, lastTime, duration (times laid out
// "00:00:00,000") and durationMs. The four times are null when no line is shown.
QByteArray summaryJson(const SubtitleSummary &summary);

// A time laid out "HH:mm:ss,SSS", hours going past 99 rather than wrapping.
QString summaryTime(qint64 ms);

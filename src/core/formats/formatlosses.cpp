/*
 * Works out what saving to a format would lose and puts it into words. of() runs one small test
 * per kind of loss over the lines and lists those that apply, and warning() turns that list into a
 * sentence and adds the overlaps for BCC and LRC. Nothing here changes the document. The tests
 * mirror what the format writers keep, so a change in a writer needs a matching change here.
 */
#include "formatlosses.h"

#include "model/timecode.h"
#include "textruns.h"

#include <algorithm>
#include <vector>

namespace FormatLosses {
namespace {

bool keepsComments(SubtitleFormat format)
{
    return format == SubtitleFormat::Ass || format == SubtitleFormat::WebVtt;
}

bool dropsTags(SubtitleFormat format)
{
    return format == SubtitleFormat::Bcc || format == SubtitleFormat::Lrc;
}

// A second style counts as a loss even if no line uses it. With one style or none, a visible line
// has to name something other than Default.
bool usesStyles(const SubtitleData &data)
{
    if (data.arraStyle.size() > 1)
        return true;
    return std::any_of(data.array.begin(), data.array.end(), [](const SubtitleModel &line) {
        return !line.isComment() && !line.StyleName().isEmpty() && line.StyleName() != u"Default";
    });
}

// Margins count for every format asked about; override tags depend on the format. A text with \an8
// is a loss for LRC but not for BCC, while \move is one for both. The tags are found by plain
// search, without parsing the blocks.
bool placesLines(const SubtitleData &data, SubtitleFormat format)
{
    return std::any_of(data.array.begin(), data.array.end(), [format](const SubtitleModel &line) {
        if (line.isComment())
            return false;
        if (line.marginL() || line.marginR() || line.marginV())
            return true;
        // SRT keeps override blocks in its texts, BCC a line's \an as its location and
        // WebVTT its \an and \pos as cue settings.
        const QString &text = line.SubtitleString();
        const bool keepsAlignment =
            format == SubtitleFormat::Bcc || format == SubtitleFormat::WebVtt;
        return format != SubtitleFormat::Srt &&
               ((text.contains(u"\\pos(") && format != SubtitleFormat::WebVtt) ||
                text.contains(u"\\move(") || (!keepsAlignment && text.contains(u"\\an")));
    });
}

int removedTags(const SubtitleData &data, SubtitleFormat format)
{
    int count = 0;
    for (const SubtitleModel &line : data.array) {
        if (line.isComment())
            continue;
        count += tagCount(line.SubtitleString(), data.textMarkup);
        // With five tags counted and \k found twice, three are reported. The search also finds
        // longer tags that start with \k, such as \kf.
        if (format == SubtitleFormat::Lrc) // karaoke tags become word stamps
            count -= int(line.SubtitleString().count(u"\\k"));
    }
    // The two counts are made in different ways, so their difference could fall below zero.
    return qMax(0, count);
}

} // namespace

int overlapCount(const SubtitleData &data)
{
    std::vector<std::pair<qint64, qint64>> spans;
    for (const SubtitleModel &line : data.array) {
        if (!line.isComment())
            spans.emplace_back(TimeCode::convertStringTosmTime(line.FromTime()),
                               TimeCode::convertStringTosmTime(line.ToTime()));
    }
    // Sorting by start lets one pass do: whatever overlaps a line from before it has already been
    // seen.
    std::sort(spans.begin(), spans.end());
    int overlaps = 0;
    // Below any start from 0 up, so the first line is not counted.
    qint64 latestEnd = -1;
    for (const auto &[from, to] : spans) {
        if (from < latestEnd)
            ++overlaps;
        // The furthest end so far, not the previous line's. With 0–5000, 1000–2000 and 3000–4000
        // the third line still overlaps the first, and the result is 2. A line that starts just as
        // another ends does not count.
        latestEnd = std::max(latestEnd, to);
    }
    return overlaps;
}

QStringList of(const SubtitleData &data, SubtitleFormat format)
{
    QStringList losses;
    // ASS is taken to hold everything, so none of the tests below run for it.
    if (format == SubtitleFormat::Ass)
        return losses;
    const auto comments = std::count_if(data.array.begin(), data.array.end(),
                                        [](const SubtitleModel &line) { return line.isComment(); });
    if (comments > 0 && !keepsComments(format))
        losses.append(QStringLiteral("%1 条注释行").arg(comments));
    if (usesStyles(data))
        losses.append(QStringLiteral("样式"));
    if (placesLines(data, format))
        losses.append(QStringLiteral("位置"));
    if (dropsTags(format)) {
        if (const int tags = removedTags(data, format); tags > 0)
            losses.append(QStringLiteral("%1 个特效标签").arg(tags));
    }
    return losses;
}

QString warning(const SubtitleData &data, SubtitleFormat format)
{
    const QStringList losses = of(data, format);
    QString text;
    if (!losses.isEmpty())
        text =
            QStringLiteral("保存为 %1 将丢失：%2。").arg(formatTitle(format), losses.join(u'、'));
    // Overlaps are reported apart from the losses, so the text can consist of this part alone.
    const int overlaps =
        format == SubtitleFormat::Bcc || format == SubtitleFormat::Lrc ? overlapCount(data) : 0;
    if (overlaps > 0 && format == SubtitleFormat::Bcc)
        text += QStringLiteral("有 %1 处字幕时间重叠，B站会拒收。").arg(overlaps);
    else if (overlaps > 0)
        text +=
            QStringLiteral("有 %1 处字幕时间重叠：LRC 中一行在下一行开始时结束。").arg(overlaps);
    return text;
}

} // namespace FormatLosses

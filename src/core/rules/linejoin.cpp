/*
 * Merges subtitle lines by copying the first one and replacing its times and text. Both joined and
 * bilingual take the times from spanning and the row break from rowBreakOf; they differ in how
 * they treat the texts, which joined keeps on their own rows and bilingual flattens with oneRow.
 */
#include "linejoin.h"

#include "model/timecode.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace LineJoin {
namespace {

QString rowBreakOf(const QStringList &texts)
{
    // The first text with a line feed decides for the whole result; a lone carriage return does
    // not count.
    for (const QString &text : texts) {
        if (text.contains(u'\n'))
            return text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n")
                                                         : QStringLiteral("\n");
    }
    return QStringLiteral("\r\n");
}

QString openingBlock(const QString &text)
{
    // An unclosed "{" gives an empty block, which joined takes as nothing to strip.
    const qsizetype close = text.startsWith(u'{') ? text.indexOf(u'}') : -1;
    return close < 0 ? QString() : text.first(close + 1);
}

QString oneRow(QString text)
{
    // The whitespace around a break goes with it, so "a \r\n\r\n b" becomes "a b" with a single
    // space.
    static const QRegularExpression rowBreaks(QStringLiteral("\\s*(\\r\\n|\\n|\\r)\\s*"));
    return text.replace(rowBreaks, QStringLiteral(" ")).trimmed();
}

SubtitleModel spanning(const LineList &lines, int first, int last)
{
    qint64 start = TimeCode::convertStringTosmTime(lines.at(first).FromTime());
    qint64 end = TimeCode::convertStringTosmTime(lines.at(first).ToTime());
    // Checks each row because neither starts nor ends need to ascend: 1000 to 3000 joined with
    // 2000 to 2500 still ends at 3000.
    for (int row = first + 1; row <= last; ++row) {
        start = std::min(start, TimeCode::convertStringTosmTime(lines.at(row).FromTime()));
        end = std::max(end, TimeCode::convertStringTosmTime(lines.at(row).ToTime()));
    }
    SubtitleModel line = lines.at(first);
    line.setFromTime(TimeCode::convertTimeToString(start));
    line.setToTime(TimeCode::convertTimeToString(end));
    return line;
}

} // namespace

bool isConsecutiveRun(const std::vector<int> &rows)
{
    if (rows.size() < 2)
        return false;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i] != rows[i - 1] + 1)
            return false;
    }
    return true;
}

SubtitleModel joined(const LineList &lines, int first, int last)
{
    QStringList texts;
    const QString opening = openingBlock(lines.at(first).SubtitleString());
    for (int row = first; row <= last; ++row) {
        QString text = lines.at(row).SubtitleString();
        // The block must match exactly and stand at the very start; a line with a different block
        // keeps it.
        if (row > first && !opening.isEmpty() && text.startsWith(opening))
            text.remove(0, opening.size());
        // Tested after the block is removed, so a line holding nothing but the repeated block adds
        // no row. Dropped texts have no say in the row break either.
        if (!text.trimmed().isEmpty())
            texts.append(text);
    }
    SubtitleModel line = spanning(lines, first, last);
    line.setSubtitleString(texts.join(rowBreakOf(texts)));
    return line;
}

SubtitleModel bilingual(const SubtitleModel &upper, const SubtitleModel &lower)
{
    const QStringList texts = {upper.SubtitleString(), lower.SubtitleString()};
    SubtitleModel line = spanning(LineList{upper, lower}, 0, 1);
    // rowBreakOf gets the original texts, since oneRow removes the breaks it looks for. The break
    // is written even when one text is empty.
    line.setSubtitleString(oneRow(texts.at(0)) + rowBreakOf(texts) + oneRow(texts.at(1)));
    return line;
}

} // namespace LineJoin

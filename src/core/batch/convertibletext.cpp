/*
 * Divides a text into runs that a converter may change and runs it must leave alone. pieces()
 * walks the rows with rowAt() and asks KeptRows for the ranges to keep in each; the text between
 * those ranges, line ends included, becomes convertible runs. KeptRows remembers the current
 * section and the font column from earlier rows, so one object must see a text's rows once and in
 * order.
 */
#include "convertibletext.h"

#include <algorithm>

namespace ConvertibleText {
namespace {

bool startsWithKey(QStringView row, QStringView key)
{
    return row.startsWith(key, Qt::CaseInsensitive);
}

// Position in |row| just after its "Key:".
qsizetype valueStart(QStringView row)
{
    // Callers have already matched a key with its colon, so the first colon is the key's, even
    // after leading blanks.
    return row.indexOf(u':') + 1;
}

QStringView valueAfterKey(QStringView row)
{
    return row.mid(valueStart(row));
}

int fontFieldOf(QStringView format)
{
    // Fields are counted from 0: "Format: Name, Fontname, Fontsize" gives 1, which is also the
    // answer when no field has that name.
    const QList<QStringView> names = format.split(u',');
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).trimmed().compare(u"Fontname", Qt::CaseInsensitive) == 0)
            return i;
    }
    return 1;
}

// A "{" without a "}" later in its row opens no block and is plain text.
void keepOverrideBlocks(QStringView row, QList<Range> &ranges)
{
    qsizetype open = row.indexOf(u'{');
    while (open >= 0) {
        // A block ends at the first "}", whatever stands between: "{a{b}" is one block, [0, 5).
        const qsizetype close = row.indexOf(u'}', open + 1);
        if (close < 0)
            return;
        ranges.append({open, close + 1});
        open = row.indexOf(u'{', close + 1);
    }
}

// Sorted by start, overlapping and touching ranges joined.
QList<Range> joined(QList<Range> ranges)
{
    // Needed because the ranges come from two passes: an override block may lie inside a row or
    // field that is already kept.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range &a, const Range &b) { return a.begin < b.begin; });
    QList<Range> out;
    for (const Range &range : ranges) {
        // An empty font field, as in "Style: A,,20", yields an empty range, which is dropped here.
        if (range.end <= range.begin)
            continue;
        if (!out.isEmpty() && range.begin <= out.last().end)
            out.last().end = std::max(out.last().end, range.end);
        else
            out.append(range);
    }
    return out;
}

void append(QList<Piece> &pieces, qsizetype start, qsizetype length, bool convert)
{
    if (length <= 0)
        return;
    if (!pieces.isEmpty() && pieces.last().convert == convert) {
        // Only the length grows, so calls must come in text order without gaps.
        pieces.last().length += length;
        return;
    }
    pieces.append({start, length, convert});
}

} // namespace

QList<Range> KeptRows::keptIn(QStringView row)
{
    QList<Range> ranges;
    if (m_assScript)
        addScriptRanges(row, ranges);
    keepOverrideBlocks(row, ranges);
    return joined(std::move(ranges));
}

void KeptRows::addScriptRanges(QStringView row, QList<Range> &ranges)
{
    const QStringView trimmed = row.trimmed();
    if (trimmed.startsWith(u'[')) {
        // Stored in lower case for the comparisons below, and kept until the next row that starts
        // with "[".
        m_section = trimmed.toString().toLower();
        return;
    }
    if (m_section == u"[fonts]" || m_section == u"[graphics]") {
        ranges.append({0, row.size()});
        return;
    }
    // Matches by the ending, so "[V4 Styles]" and "[V4+ Styles]" both count.
    if (m_section.endsWith(u"styles]")) {
        if (startsWithKey(trimmed, u"format:"))
            m_fontField = fontFieldOf(valueAfterKey(row));
        else if (startsWithKey(trimmed, u"style:"))
            keepFontField(row, ranges);
    }
}

void KeptRows::keepFontField(QStringView row, QList<Range> &ranges) const
{
    // Steps over m_fontField commas. In "Style: Default,Arial,20" with field 1 the comma at 14
    // puts begin at 15, and the next comma ends the range at 20: "Arial". A row with too few
    // commas keeps nothing.
    qsizetype begin = valueStart(row);
    for (int i = 0; i < m_fontField; ++i) {
        begin = row.indexOf(u',', begin);
        if (begin < 0)
            return;
        ++begin;
    }
    qsizetype end = row.indexOf(u',', begin);
    // The font may be the last field, with no comma after it.
    if (end < 0)
        end = row.size();
    ranges.append({begin, end});
}

Row rowAt(QStringView text, qsizetype begin)
{
    qsizetype end = text.indexOf(u'\n', begin);
    if (end < 0)
        return {text.size() - begin, text.size()};
    // For "ab\r\ncd" from 0 the "\n" is at 3 and the "\r" at 2, giving length 2 and next row 4.
    // The test against begin keeps an empty row from looking at the character before it.
    const qsizetype rowEnd = (end > begin && text.at(end - 1) == u'\r') ? end - 1 : end;
    return {rowEnd - begin, end + 1};
}

bool isAssScript(QStringView text)
{
    for (qsizetype begin = 0; begin < text.size();) {
        const Row row = rowAt(text, begin);
        if (text.mid(begin, row.length).trimmed().compare(u"[Script Info]", Qt::CaseInsensitive) ==
            0)
            return true;
        begin = row.next;
    }
    return false;
}

QList<Piece> pieces(QStringView text, bool assScript)
{
    QList<Piece> result;
    KeptRows kept(assScript);
    qsizetype at = 0;
    for (qsizetype begin = 0; begin < text.size();) {
        const Row row = rowAt(text, begin);
        // For "a{b}\nc" the kept range is [1, 4): "a" is converted, "{b}" is kept, and the call
        // after the loop adds "\nc" as the last run.
        for (const Range &range : kept.keptIn(text.mid(begin, row.length))) {
            append(result, at, begin + range.begin - at, true);
            append(result, begin + range.begin, range.end - range.begin, false);
            at = begin + range.end;
        }
        begin = row.next;
    }
    append(result, at, text.size() - at, true);
    return result;
}

} // namespace ConvertibleText

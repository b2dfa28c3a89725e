/*
 * Splits a text into runs that a converter may change and runs it must leave alone. For an ASS
 * script, keptRanges feeds the rows in order to KeptRanges, which remembers the current section
 * and the position of the font field, and returns the protected ranges sorted by start. pieces
 * then walks these ranges and fills the gaps between them with runs to convert. Positions are
 * offsets into the full text, and ends are exclusive.
 */
#include "convertibletext.h"

#include <algorithm>

namespace ConvertibleText {
namespace {

struct Range
{
    qsizetype begin;
    qsizetype end;
};

// Reads an ASS script row by row and collects the ranges to keep.
class KeptRanges
{
public:
    QList<Range> ranges;

    void addRow(QStringView text, qsizetype begin, qsizetype end)
    {
        const QStringView row = text.mid(begin, end - begin);
        const QStringView trimmed = row.trimmed();
        if (trimmed.startsWith(u'[')) {
            // Lower case here lets the section tests below compare with plain lower-case names.
            m_section = trimmed.toString().toLower();
            return;
        }
        if (m_section == u"[fonts]" || m_section == u"[graphics]") {
            // The whole row is kept, so there is no need to look for blocks in it. Its line break
            // lies outside the range.
            ranges.append({begin, end});
            return;
        }
        // Matches by ending, so "[V4 Styles]" and "[V4+ Styles]" both count. A Format row affects
        // only the Style rows after it.
        if (m_section.endsWith(u"styles]")) {
            if (startsWithKey(trimmed, u"format:"))
                m_fontField = fontFieldOf(valueAfterKey(row));
            else if (startsWithKey(trimmed, u"style:"))
                keepField(row, begin, m_fontField);
        }
        keepOverrideBlocks(row, begin);
    }

private:
    QString m_section;
    // Counted from 0 after the key: in "Style: Default,Arial,20" field 1 is "Arial". Used until a
    // Format row says otherwise.
    int m_fontField = 1;

    static bool startsWithKey(QStringView row, QStringView key)
    {
        return row.startsWith(key, Qt::CaseInsensitive);
    }

    // Position in |row| just after its "Key:".
    static qsizetype valueStart(QStringView row) { return row.indexOf(u':') + 1; }
    static QStringView valueAfterKey(QStringView row) { return row.mid(valueStart(row)); }

    static int fontFieldOf(QStringView format)
    {
        const QList<QStringView> names = format.split(u',');
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).trimmed().compare(u"Fontname", Qt::CaseInsensitive) == 0)
                return i;
        }
        return 1;
    }

    void keepField(QStringView row, qsizetype rowBegin, int field)
    {
        // For "Style: Default,Arial,20" and field 1, begin starts at 6, just after the colon, and
        // moves to 15, just after the first comma. The next comma is at 20, so the range is 15 to
        // 20. A row with too few fields keeps nothing.
        qsizetype begin = valueStart(row);
        for (int i = 0; i < field; ++i) {
            begin = row.indexOf(u',', begin);
            if (begin < 0)
                return;
            ++begin;
        }
        qsizetype end = row.indexOf(u',', begin);
        if (end < 0)
            end = row.size();
        ranges.append({rowBegin + begin, rowBegin + end});
    }

    // A "{" without a "}" later in its row opens no block and is plain text.
    void keepOverrideBlocks(QStringView row, qsizetype rowBegin)
    {
        qsizetype open = row.indexOf(u'{');
        while (open >= 0) {
            const qsizetype close = row.indexOf(u'}', open + 1);
            if (close < 0)
                return;
            ranges.append({rowBegin + open, rowBegin + close + 1});
            open = row.indexOf(u'{', close + 1);
        }
    }
};

QList<Range> keptRanges(QStringView text)
{
    KeptRanges kept;
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf(u'\n', begin);
        if (end < 0)
            end = text.size();
        // The "\r" of a "\r\n" break is left out of the row, so that a last field or a kept row
        // ends before it.
        const qsizetype rowEnd = (end > begin && text.at(end - 1) == u'\r') ? end - 1 : end;
        kept.addRow(text, begin, rowEnd);
        begin = end + 1;
    }
    // A kept Fontname field may come after a block in the same row.
    std::sort(kept.ranges.begin(), kept.ranges.end(),
              [](const Range &a, const Range &b) { return a.begin < b.begin; });
    return kept.ranges;
}

void append(QList<Piece> &pieces, qsizetype start, qsizetype length, bool convert)
{
    if (length <= 0)
        return;
    // Adding the length is enough because callers append runs without gaps. This merging is what
    // keeps neighbours from being of the same kind.
    if (!pieces.isEmpty() && pieces.last().convert == convert) {
        pieces.last().length += length;
        return;
    }
    pieces.append({start, length, convert});
}

} // namespace

bool isAssScript(QStringView text)
{
    qsizetype begin = 0;
    while (begin < text.size()) {
        qsizetype end = text.indexOf(u'\n', begin);
        if (end < 0)
            end = text.size();
        if (text.mid(begin, end - begin).trimmed().compare(u"[Script Info]", Qt::CaseInsensitive) ==
            0)
            return true;
        begin = end + 1;
    }
    return false;
}

QList<Piece> pieces(QStringView text, bool assScript)
{
    QList<Piece> result;
    qsizetype at = 0;
    if (assScript) {
        // Ranges are sorted by their start and may overlap.
        for (const Range &range : keptRanges(text)) {
            // at is the end of what is already covered. With ranges 0 to 10 and 5 to 8, the second
            // gives begin 10 and a length of -2, which append drops, and at stays 10. For "a{b}c"
            // the runs are 0 to 1 converted, 1 to 4 kept, and 4 to 5 converted by the call after
            // the loop.
            const qsizetype begin = qMax(range.begin, at);
            append(result, at, begin - at, true);
            append(result, begin, range.end - begin, false);
            at = qMax(at, range.end);
        }
    }
    append(result, at, text.size() - at, true);
    return result;
}

} // namespace ConvertibleText

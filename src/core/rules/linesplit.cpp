/*
 * Cuts one subtitle line into two and suggests where to cut. Both tasks rest on visibleBefore,
 * which counts characters outside override blocks and white space; split shares out the duration
 * by those counts, and middlePosition looks for the cut that balances them. split corrects the
 * position it is given before cutting, so callers may pass a raw cursor position. The functions
 * only read the line and return new values.
 */
#include "linesplit.h"

#include "model/timecode.h"

#include <QChar>
#include <QList>

#include <algorithm>

namespace LineSplit {
namespace {

// Both positions are inclusive, so a block is close - open + 1 characters long.
struct Block
{
    qsizetype open;  // position of "{"
    qsizetype close; // position of its "}"
};

// The closed override blocks, as overridestrip.cpp finds them.
QList<Block> blocksOf(QStringView text)
{
    QList<Block> blocks;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype open = text.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open + 1);
        // A "{" that is never closed is ordinary text and ends the search, since no later "{"
        // could be closed either.
        if (close < 0)
            break;
        blocks.append({open, close});
        at = close + 1;
    }
    return blocks;
}

// For every position 0..size, how many visible characters stand before it.
QList<qsizetype> visibleBefore(QStringView text)
{
    // There is one entry more than there are characters, so the last one is the total: "{x}a b"
    // gives 0, 0, 0, 0, 1, 1, 2.
    QList<qsizetype> counts(text.size() + 1, 0);
    const QList<Block> blocks = blocksOf(text);
    auto block = blocks.cbegin();
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        counts[i] = count;
        // Blocks come in ascending order, so a single iterator moving forward with i is enough.
        while (block != blocks.cend() && block->close < i)
            ++block;
        const bool inBlock = block != blocks.cend() && block->open <= i;
        const QChar c = text.at(i);
        // Skipping the low surrogate makes a surrogate pair count as one character.
        if (!inBlock && !c.isSpace() && !c.isLowSurrogate())
            ++count;
    }
    counts[text.size()] = count;
    return counts;
}

bool isSentencePunctuation(QChar c)
{
    static const QStringView marks = u",.!?;:，。！？；：、…";
    return marks.contains(c);
}

bool isRowBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Moves a position inside a block to one of its edges, so that no block is cut apart. In "ab{x}cd"
// position 4 becomes 2, but in "{x}cd" position 1 becomes 3, which keeps an opening block with the
// first half.
qsizetype outsideOverrideBlock(QStringView text, qsizetype position)
{
    for (const Block &block : blocksOf(text)) {
        if (position > block.open && position <= block.close)
            return block.open == 0 ? block.close + 1 : block.open;
    }
    return position;
}

QStringView trimmedEnd(QStringView text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QStringView trimmedStart(QStringView text)
{
    while (!text.isEmpty() && text.front().isSpace())
        text = text.sliced(1);
    return text;
}

// The override block the text opens with, or nothing.
QStringView openingBlock(QStringView text)
{
    const QList<Block> blocks = blocksOf(text);
    if (blocks.isEmpty() || blocks.front().open != 0)
        return {};
    return text.first(blocks.front().close + 1);
}

// A requested time counts only when it lies strictly between start and end. Otherwise the duration
// is shared by visible characters: from 1000 to 5000 with 3 on the left and 1 on the right gives
// 4000.
qint64 splitTime(qint64 start, qint64 end, qsizetype leftChars, qsizetype rightChars,
                 std::optional<qint64> at)
{
    if (at && *at > start && *at < end)
        return *at;
    if (end <= start)
        return start;
    // With nothing visible on either side the middle is used, which also avoids a division by
    // zero.
    const qsizetype total = leftChars + rightChars;
    if (total == 0)
        return start + (end - start) / 2;
    return start + (end - start) * leftChars / total;
}

} // namespace

Halves split(const SubtitleModel &line, qsizetype position, std::optional<qint64> at)
{
    const QString &text = line.SubtitleString();
    position = outsideOverrideBlock(text, std::clamp<qsizetype>(position, 0, text.size()));
    // Stepping back keeps a surrogate pair whole in the second half.
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate())
        --position;
    const QStringView left = trimmedEnd(QStringView(text).first(position));
    QStringView right = trimmedStart(QStringView(text).sliced(position));
    const QStringView opening = openingBlock(text);
    // The second half repeats the opening block so that its overrides still apply: "{\i1}ab cd"
    // cut at 7 gives "{\i1}ab" and "{\i1}cd". A cut at 0 leaves the block in the second half
    // already.
    const bool carryOpening =
        !opening.isEmpty() && position >= opening.size() && !right.startsWith(opening);

    const qint64 start = TimeCode::convertStringTosmTime(line.FromTime());
    const qint64 end = TimeCode::convertStringTosmTime(line.ToTime());
    const QString time = TimeCode::convertTimeToString(
        splitTime(start, end, visibleLength(left), visibleLength(right), at));

    // Both halves start as full copies, so style, actor, margins and the outer times carry over
    // unchanged.
    Halves halves{line, line};
    halves.first.setSubtitleString(left.toString());
    halves.first.setToTime(time);
    halves.second.setSubtitleString(carryOpening ? opening.toString() + right.toString()
                                                 : right.toString());
    halves.second.setFromTime(time);
    return halves;
}

// Performs a trial split, so it judges the corrected position; a half holding only blocks or white
// space counts as empty.
bool leavesTextOnBothSides(const SubtitleModel &line, qsizetype position)
{
    const Halves halves = split(line, position);
    return visibleLength(halves.first.SubtitleString()) > 0 &&
           visibleLength(halves.second.SubtitleString()) > 0;
}

qsizetype middlePosition(QStringView text)
{
    const QList<qsizetype> before = visibleBefore(text);
    const qsizetype total = before.back();
    if (total == 0)
        return text.size() / 2;
    // Rounds up, so of five visible characters the first half aims for three.
    const qsizetype half = (total + 1) / 2;
    const QList<Block> blocks = blocksOf(text);
    const auto inBlock = [&blocks](qsizetype i) {
        return std::any_of(blocks.cbegin(), blocks.cend(),
                           [i](const Block &b) { return i >= b.open && i <= b.close; });
    };
    // The best cut among the positions a test accepts: nearest the middle, the
    // earlier of two equally near.
    const auto nearest = [&](auto accepts) -> qsizetype {
        qsizetype best = -1;
        for (qsizetype cut = 1; cut < text.size(); ++cut) {
            // A cut with nothing visible on one side is refused, which rules out leading and
            // trailing breaks.
            if (!accepts(cut) || before[cut] == 0 || before[cut] == total)
                continue;
            if (best < 0 || std::abs(before[cut] - half) < std::abs(before[best] - half))
                best = cut;
        }
        return best;
    };
    // A row break wins over a pause however far it lies from the middle. Only the first character
    // of a run of breaks qualifies, so CR LF is not cut in two.
    const qsizetype rowBreak = nearest([&](qsizetype cut) {
        return isRowBreak(text.at(cut)) && !isRowBreak(text.at(cut - 1)) && !inBlock(cut);
    });
    if (rowBreak >= 0)
        return rowBreak;
    // A pause is the start of a run of white space or the place just after a punctuation mark, so
    // the mark stays with the first half.
    const qsizetype pause = nearest([&](qsizetype cut) {
        return !inBlock(cut) && !inBlock(cut - 1) &&
               ((text.at(cut).isSpace() && !text.at(cut - 1).isSpace()) ||
                isSentencePunctuation(text.at(cut - 1)));
    });
    if (pause >= 0)
        return pause;
    // The counts never decrease, so a binary search works. "abcde" has no pause, and the first
    // position with three characters before it is 3.
    return std::lower_bound(before.cbegin(), before.cend(), half) - before.cbegin();
}

qsizetype visibleLength(QStringView text)
{
    return visibleBefore(text).back();
}

} // namespace LineSplit

/*
 * Splits a line text into the characters a rule may edit and the parts it must keep, then puts
 * edits back into the original. The constructor scans once and records, for each shown character,
 * its place in the line text and whether something kept lies before it. For "a{\b1}b" the shown
 * text is "ab" with origins 0 and 6. apply() relies on those origins, so it must be given the very
 * text the object was built from.
 */
#include "visibletext.h"

#include <algorithm>
#include <iterator>

namespace {

// The drawing scale of a \p tag in |block|, or -1 when the block sets none
// (the last \p of a block is the one that counts).
int drawingModeIn(QStringView block, int mode)
{
    // Starts from the mode passed in and returns it when the block has no \p tag, so a drawing
    // goes on across blocks that set other tags.
    for (qsizetype at = block.indexOf(u'\\'); at >= 0; at = block.indexOf(u'\\', at + 1)) {
        if (at + 1 >= block.size() || block.at(at + 1) != u'p')
            continue;
        qsizetype end = at + 2;
        while (end < block.size() && block.at(end).isDigit())
            ++end;
        if (end == at + 2 && end < block.size() && block.at(end).isLetter())
            continue; // \pos, \pbo
        // A bare \p has no digits and reads as 0, which ends the drawing.
        mode = block.mid(at + 2, end - at - 2).toInt();
    }
    return mode;
}

// The length of an SRT formatting tag at |at| of |text| (<i>, </b>, <font color=…>), or 0.
qsizetype srtTagLength(QStringView text, qsizetype at)
{
    qsizetype i = at + 1;
    if (i < text.size() && text.at(i) == u'/')
        ++i;
    const qsizetype nameBegin = i;
    while (i < text.size() && text.at(i).isLetter())
        ++i;
    // The whole name must match, so "<3" and "<bold>" stay ordinary text.
    const QStringView name = text.mid(nameBegin, i - nameBegin);
    static const QStringView names[] = {u"i", u"b", u"u", u"s", u"font"};
    if (std::none_of(std::begin(names), std::end(names), [&](QStringView known) {
            return name.compare(known, Qt::CaseInsensitive) == 0;
        }))
        return 0;
    // Attributes run up to the closing ">"; meeting another "<" first means this was no tag.
    if (i < text.size() && text.at(i).isSpace()) {
        while (i < text.size() && text.at(i) != u'>' && text.at(i) != u'<')
            ++i;
    }
    return i < text.size() && text.at(i) == u'>' ? i + 1 - at : 0;
}

} // namespace

VisibleText::VisibleText(QStringView text)
{
    m_visible.reserve(text.size());
    m_origin.reserve(text.size());
    m_keptBefore.reserve(text.size());
    // Remembers a kept part until the next shown character takes the mark. One at the very end of
    // the text marks nothing.
    bool keptPending = false;
    int drawing = 0;
    const auto keep = [&](char16_t c, qsizetype origin) {
        m_visible.append(QChar(c));
        m_origin.push_back(origin);
        m_keptBefore.push_back(keptPending);
        keptPending = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'{') {
            // A brace that is never closed opens no block and is treated as an ordinary character.
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close > 0) {
                drawing = drawingModeIn(text.mid(i + 1, close - i - 1), drawing);
                keptPending = true;
                i = close;
                continue;
            }
        }
        if (c == u'<') {
            if (const qsizetype length = srtTagLength(text, i)) {
                keptPending = true;
                i += length - 1;
                continue;
            }
        }
        // Tested before the drawing check, so a row break inside a drawing still shows as one.
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == u'N' || next == u'n' || next == u'h') {
                if (next == u'h')
                    keptPending = true;
                else
                    keep(u'\n', i);
                ++i;
                continue;
            }
        }
        // Blocks are handled above this, or the \p0 that ends the drawing would never be seen.
        if (drawing > 0) {
            keptPending = true;
            continue;
        }
        // The pair becomes one '\n' whose origin is the CR.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            keep(u'\n', i);
            ++i;
            continue;
        }
        keep(c == u'\r' ? u'\n' : c.unicode(), i);
    }
}

std::vector<std::pair<qsizetype, qsizetype>> VisibleText::runs() const
{
    std::vector<std::pair<qsizetype, qsizetype>> found;
    qsizetype begin = 0;
    // Goes one past the last character to close the final run. "a{\b1}b\Nc" shows as "ab\nc" and
    // gives [0, 1), [1, 2) and [3, 4).
    for (qsizetype i = 0; i <= m_visible.size(); ++i) {
        const bool ends =
            i == m_visible.size() || m_visible.at(i) == u'\n' || m_keptBefore[size_t(i)];
        if (!ends)
            continue;
        if (i > begin)
            found.push_back({begin, i});
        begin = i < m_visible.size() && m_visible.at(i) == u'\n' ? i + 1 : i;
    }
    return found;
}

bool VisibleText::isWhole(const Edit &edit) const
{
    // A kept part before the first character lies outside the edit and does no harm; before a
    // later one it would be overwritten.
    for (qsizetype i = edit.position; i < edit.position + edit.length; ++i) {
        if (m_visible.at(i) == u'\n' || (i > edit.position && m_keptBefore[size_t(i)]))
            return false;
    }
    return true;
}

qsizetype VisibleText::originOfInsertion(qsizetype position, qsizetype lineSize) const
{
    // Text is inserted right behind the character before it, ahead of any block that follows:
    // position 1 of "a{\b1}b" maps to 1, not 6. A row break can't serve as that anchor, since "\N"
    // takes two characters and adding 1 would split it.
    if (position > 0 && m_visible.at(position - 1) != u'\n')
        return m_origin[size_t(position - 1)] + 1;
    return position < m_visible.size() ? m_origin[size_t(position)] : lineSize;
}

QString VisibleText::apply(QStringView text, const std::vector<Edit> &edits) const
{
    QString out;
    out.reserve(text.size() + 8);
    qsizetype copied = 0;
    for (const Edit &edit : edits) {
        if (!isWhole(edit))
            continue;
        const qsizetype begin = edit.length > 0 ? m_origin[size_t(edit.position)]
                                                : originOfInsertion(edit.position, text.size());
        // Measured from the last replaced character, not from the next one, so that a kept part
        // after the edit survives.
        const qsizetype end =
            edit.length > 0 ? m_origin[size_t(edit.position + edit.length - 1)] + 1 : begin;
        if (begin < copied)
            continue; // overlaps the edit before
        out.append(text.mid(copied, begin - copied));
        out.append(edit.replacement);
        copied = end;
    }
    out.append(text.mid(copied));
    return out;
}

#include "stylereset.h"

#include <optional>

namespace StyleReset {

namespace {

struct Span
{
    qsizetype start;
    qsizetype length;
};

// The end of the tag that starts at |at| inside |block|: the next backslash, or
// the block's end.
qsizetype tagEnd(QStringView block, qsizetype at)
{
    const qsizetype next = block.indexOf(u'\\', at + 1);
    return next < 0 ? block.size() : next;
}

// Where, in |block|, the style name of the reset tag at |at| lies, blanks after
// it left out; nothing when the tag is not a reset.
std::optional<Span> resetName(QStringView block, qsizetype at, qsizetype end)
{
    if (at + 1 >= end || block.at(at + 1) != u'r')
        return std::nullopt;
    qsizetype nameEnd = end;
    while (nameEnd > at + 2 && block.at(nameEnd - 1).isSpace())
        --nameEnd;
    return Span{at + 2, nameEnd - (at + 2)};
}

// Calls |visit| with the place in |lineText| of each reset's style name.
template <typename Visit> void forEachResetName(QStringView lineText, Visit visit)
{
    qsizetype open = lineText.indexOf(u'{');
    while (open >= 0) {
        const qsizetype close = lineText.indexOf(u'}', open + 1);
        if (close < 0)
            return;
        const QStringView block = lineText.sliced(open + 1, close - open - 1);
        for (qsizetype at = block.indexOf(u'\\'); at >= 0;) {
            const qsizetype end = tagEnd(block, at);
            if (const std::optional<Span> name = resetName(block, at, end))
                visit(Span{open + 1 + name->start, name->length});
            at = end < block.size() ? end : -1;
        }
        open = lineText.indexOf(u'{', close + 1);
    }
}

} // namespace

bool names(QStringView lineText, QStringView name)
{
    if (name.isEmpty())
        return false; // a bare reset names no style
    bool found = false;
    forEachResetName(lineText, [&](Span span) {
        found = found || lineText.sliced(span.start, span.length) == name;
    });
    return found;
}

QString renamed(QStringView lineText, QStringView from, QStringView to)
{
    if (from.isEmpty())
        return lineText.toString();
    QString text;
    qsizetype copied = 0;
    forEachResetName(lineText, [&](Span span) {
        if (lineText.sliced(span.start, span.length) != from)
            return;
        text += lineText.sliced(copied, span.start - copied);
        text += to;
        copied = span.start + span.length;
    });
    if (copied == 0)
        return lineText.toString();
    text += lineText.sliced(copied);
    return text;
}

} // namespace StyleReset

/*
 * Bounds a line's text in two steps: the length is cut first, then one scan drops the override
 * blocks that nest too deep. Cutting first also limits how much the scan has to read. The steps
 * keep no state and work on views of the caller's string.
 */
#include "playerlinebounds.h"

namespace PlayerLineBounds {

namespace {

// The deepest the parentheses nest in the override block |block|, braces included.
int nestingOf(QStringView block)
{
    int depth = 0;
    int deepest = 0;
    for (const QChar c : block) {
        if (c == u'(')
            deepest = std::max(deepest, ++depth);
        else if (c == u')')
            depth = std::max(0, depth - 1);
    }
    return deepest;
}

QString withoutDeepBlocks(QStringView text)
{
    QString kept;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'{', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        // Without a closing brace there is no block to judge, so the rest is kept as it is.
        if (close < 0) {
            kept += text.mid(from);
            break;
        }
        kept += text.mid(from, open - from);
        const QStringView block = text.mid(open, close + 1 - open);
        if (nestingOf(block) <= deepestNesting)
            kept += block;
        from = close + 1;
    }
    return kept;
}

QStringView cut(QStringView text)
{
    if (text.size() <= longestText)
        return text;
    QStringView head = text.left(longestText);
    const qsizetype open = head.lastIndexOf(u'{');
    // The last opening brace has its closing one beyond the cut, so the text ends before it.
    if (open >= 0 && head.indexOf(u'}', open) < 0)
        head = head.left(open);
    return head;
}

} // namespace

QString bounded(const QString &text)
{
    // Without a parenthesis nothing can nest, so a short text needs no scan.
    if (text.size() <= longestText && !text.contains(u'('))
        return text;
    return withoutDeepBlocks(cut(text));
}

} // namespace PlayerLineBounds

/*
 * Takes the first brace-enclosed block out of a line's text and puts an edited one back, showing
 * an empty block as an empty field.
 */
#include "overrideblock.h"

namespace OverrideBlock {

std::optional<Span> find(QStringView lineText)
{
    const qsizetype open = lineText.indexOf(u'{');
    if (open < 0)
        return std::nullopt;
    // Searching after the opening brace skips an earlier "}": "a}b{c}" gives start 3, length 3.
    const qsizetype close = lineText.indexOf(u'}', open + 1);
    if (close < 0)
        return std::nullopt;
    return Span{open, close - open + 1};
}

QString extract(QStringView lineText)
{
    const std::optional<Span> span = find(lineText);
    return span ? lineText.mid(span->start, span->length).toString() : QString();
}

QString putBack(QStringView lineText, QStringView block)
{
    QString text = lineText.toString();
    if (const std::optional<Span> span = find(lineText))
        text.remove(span->start, span->length);
    // The block moves to the front: "ab{x}c" with "{y}" gives "{y}abc".
    return text.prepend(block);
}

QString fromEditorInput(const QString &given)
{
    return given.size() >= 2 ? given : QStringLiteral("{}");
}

QString fieldText(const QString &block)
{
    return block.size() <= 2 ? QString() : block;
}

QString handBack(const QString &fieldText)
{
    return fieldText.trimmed();
}

} // namespace OverrideBlock

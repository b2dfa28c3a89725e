#include "overrideblock.h"

namespace OverrideBlock {

namespace {

// Inside a block every backslash starts a tag, whose name begins with a letter or
// a digit (\1c). Any other backslash is an escape or a stray one.
bool holdsOnlyTags(QStringView block)
{
    // A backslash at the very end has no next character; the null QChar stands in and fails the
    // test, which is how a block closed by "\}" is refused.
    for (qsizetype at = block.indexOf(u'\\'); at >= 0; at = block.indexOf(u'\\', at + 1)) {
        const QChar next = at + 1 < block.size() ? block.at(at + 1) : QChar();
        if (!next.isLetterOrNumber())
            return false;
    }
    return true;
}

} // namespace

std::optional<Span> find(QStringView lineText)
{
    if (!lineText.startsWith(u'{'))
        return std::nullopt;
    const qsizetype close = lineText.indexOf(u'}', 1);
    if (close < 0)
        return std::nullopt;
    const Span span{0, close + 1};
    if (!holdsOnlyTags(lineText.mid(span.start + 1, span.length - 2)))
        return std::nullopt;
    return span;
}

QString extract(QStringView lineText)
{
    const std::optional<Span> span = find(lineText);
    return span ? lineText.mid(span->start, span->length).toString() : QString();
}

QString putBack(QStringView lineText, QStringView block)
{
    QString text = lineText.toString();
    // The old block goes first, because prepending would shift the offsets find gave.
    if (const std::optional<Span> span = find(lineText))
        text.remove(span->start, span->length);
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

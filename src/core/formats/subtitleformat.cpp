/*
 * Settles SRT or ASS from a name's ending, a text's section headings or a chosen filter, by
 * stateless comparisons that never open a file.
 */
#include "subtitleformat.h"

std::optional<SubtitleFormat> subtitleFormatOfName(QStringView path)
{
    if (path.endsWith(u".srt", Qt::CaseInsensitive))
        return SubtitleFormat::Srt;
    if (path.endsWith(u".ass", Qt::CaseInsensitive) || path.endsWith(u".ssa", Qt::CaseInsensitive))
        return SubtitleFormat::Ass;
    return std::nullopt;
}

SubtitleFormat subtitleFormatOfText(QStringView text)
{
    // A heading counts anywhere in the text, not just at a line's start; empty text has neither
    // and falls to SRT.
    const bool script = text.contains(u"[Events]", Qt::CaseInsensitive) ||
                        text.contains(u"[Script Info]", Qt::CaseInsensitive);
    return script ? SubtitleFormat::Ass : SubtitleFormat::Srt;
}

SaveTarget saveTargetFor(const QString &typedPath, SubtitleFormat chosenFilter)
{
    if (typedPath.endsWith(u".srt", Qt::CaseInsensitive))
        return {typedPath, SubtitleFormat::Srt};
    if (typedPath.endsWith(u".ass", Qt::CaseInsensitive))
        return {typedPath, SubtitleFormat::Ass};
    // Endings are added, never replaced: "a.ssa" matches neither test above, so with the ASS
    // filter it becomes "a.ssa.ass".
    const QString suffix =
        chosenFilter == SubtitleFormat::Srt ? QStringLiteral(".srt") : QStringLiteral(".ass");
    return {typedPath + suffix, chosenFilter};
}

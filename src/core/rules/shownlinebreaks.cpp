/*
 * Converts line text between its stored and shown breaks, and maps positions by walking the stored
 * text, where a CR LF is one unit longer than shown.
 */
#include "shownlinebreaks.h"

#include <algorithm>

namespace ShownLineBreaks {

namespace {

bool isCrLf(QStringView text, qsizetype at)
{
    return text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n';
}

} // namespace

QString shownText(QStringView stored)
{
    QString shown = stored.toString();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString storedText(QStringView shown, QStringView original)
{
    QString stored = shown.toString();
    // An original with no break, or with both kinds, gets CR LF.
    const bool bareLf = original.contains(u'\n') && !original.contains(u"\r\n");
    if (!bareLf)
        stored.replace(u'\n', QStringLiteral("\r\n"));
    return stored;
}

qsizetype storedPosition(QStringView stored, qsizetype shownPosition)
{
    qsizetype at = 0;
    // In "a\r\nb", shown position 2 steps 1, then 2, to stored 3.
    for (qsizetype shown = 0; shown < shownPosition && at < stored.size(); ++shown)
        at += isCrLf(stored, at) ? 2 : 1;
    return at;
}

qsizetype shownPosition(QStringView stored, qsizetype storedPosition)
{
    qsizetype crLfs = 0;
    // A position between CR and LF maps to the one before the break.
    for (qsizetype at = 0; at < storedPosition && at < stored.size(); ++at)
        crLfs += isCrLf(stored, at) ? 1 : 0;
    return std::min(storedPosition, stored.size()) - crLfs;
}

} // namespace ShownLineBreaks

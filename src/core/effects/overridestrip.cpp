/*
 * Copies the stretches between closed blocks in one pass; "a{b{c}d" gives "ad".
 */
#include "overridestrip.h"

QString withoutOverrideBlocks(QStringView lineText)
{
    QString text;
    text.reserve(lineText.size());
    qsizetype at = 0;
    while (at < lineText.size()) {
        const qsizetype open = lineText.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : lineText.indexOf(u'}', open + 1);
        // With no "{" left, close is -1 too, so the rest is copied.
        if (close < 0) {
            text += lineText.sliced(at);
            break;
        }
        text += lineText.sliced(at, open - at);
        at = close + 1;
    }
    return text;
}

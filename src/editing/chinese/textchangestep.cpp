/*
 * Turns a list of new line texts into value changes of the text property and gives them to the
 * document as one named step.
 */
#include "textchangestep.h"

#include "document/subtitledocument.h"

int applyTextChanges(SubtitleDocument &document, const std::vector<TextChange> &changes,
                     const QString &stepName)
{
    if (changes.empty())
        return 0;
    std::vector<LineValueChange> values;
    values.reserve(changes.size());
    // The old value is left empty; only the new text is supplied here.
    for (const TextChange &change : changes)
        values.push_back({change.row, SubtitleModel::Property::SubtitleString, {}, change.text});
    document.setLineValuesAsStep(std::move(values), stepName);
    return int(changes.size());
}

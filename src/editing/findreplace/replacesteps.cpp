/*
 * Finds replacements with the FindReplace rules and hands them to the document as value changes.
 * The search works on the document's current lines, and the document is edited only after the new
 * values have been worked out.
 */
#include "replacesteps.h"

#include "document/subtitledocument.h"

namespace ReplaceSteps {

namespace {

const QString replaceStepName = QStringLiteral("替换");

} // namespace

int replaceAll(SubtitleDocument *document, const std::vector<int> &scope,
               const FindReplace::TextPattern &pattern)
{
    FindReplace::ReplaceAllResult result =
        FindReplace::replaceAll(document->array(), scope, pattern);
    // Returning here leaves the document's open edit step alone, since setLineValuesAsStep() is
    // not reached.
    if (result.count == 0)
        return 0;
    const SubtitleModel::Property property = FindReplace::propertyOf(pattern.options().field);
    std::vector<LineValueChange> changes;
    changes.reserve(result.values.size());
    for (FindReplace::FieldReplacement &value : result.values)
        changes.push_back({value.row, property, {}, std::move(value.value)});
    document->setLineValuesAsStep(std::move(changes), replaceStepName);
    return result.count;
}

std::optional<qsizetype> replaceOne(SubtitleDocument *document,
                                    const FindReplace::TextPattern &pattern,
                                    const FindReplace::FieldMatch &match)
{
    // The match may be older than the last edit, so its row is checked before the line is read.
    if (match.row < 0 || match.row >= document->lineCount())
        return std::nullopt;
    const SubtitleModel::Property property = FindReplace::propertyOf(pattern.options().field);
    const QString value = document->line(match.row).value(property);
    const std::optional<QString> replaced = pattern.replacedAt(value, match);
    if (!replaced)
        return std::nullopt;
    // The text outside the match keeps its length, so the size difference plus the match length is
    // the replacement's length. With "abcdef", a match at 2 of length 2 and the result "abXYZef",
    // this gives 2 + 7 - 6 + 2 = 5, just past "XYZ".
    const qsizetype end = match.start + replaced->size() - value.size() + match.length;
    document->setLineValuesAsStep({{match.row, property, {}, *replaced}}, replaceStepName);
    return end;
}

} // namespace ReplaceSteps

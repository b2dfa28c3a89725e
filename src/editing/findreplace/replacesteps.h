#pragma once

#include "rules/findreplace.h"

#include <optional>
#include <vector>

class SubtitleDocument;

// Replacements applied to a document, each as one undo step named "替换".
namespace ReplaceSteps {

// Every match in the rows of |scope|; returns how many were replaced (0: no step).
int replaceAll(SubtitleDocument *document, const std::vector<int> &scope,
               const FindReplace::TextPattern &pattern);

// The match at |match| replaced, if it is still there; returns where the
// replacement ends in the new value, or nothing when nothing was replaced.
std::optional<qsizetype> replaceOne(SubtitleDocument *document,
                                    const FindReplace::TextPattern &pattern,
                                    const FindReplace::FieldMatch &match);

} // namespace ReplaceSteps

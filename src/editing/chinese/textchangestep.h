#pragma once

#include "chinese/textchange.h"

#include <QString>

class SubtitleDocument;

// Writes the new texts of |changes| into |document| as one undo step named
// |stepName| ("标点修正", "智能断行", "简繁转换"). Nothing is recorded when there
// are none. Returns how many lines changed.
int applyTextChanges(SubtitleDocument &document, const std::vector<TextChange> &changes,
                     const QString &stepName);

#pragma once

#include <QString>

// What the player is given of a line's text, so that drawing one picture stays
// quick however the line was written: a text is cut after longestText characters
// (before any override block the cut would open), and an override block whose
// parentheses nest deeper than deepestNesting is left out. Only the player's copy
// is bounded, never the document.
namespace PlayerLineBounds {

// Far more than a screen shows; a typesetter's line with a long \clip drawing fits.
inline constexpr qsizetype longestText = 4096;
// \t around \clip or \pos is two deep; libass nests no deeper.
inline constexpr int deepestNesting = 4;

QString bounded(const QString &text);

} // namespace PlayerLineBounds

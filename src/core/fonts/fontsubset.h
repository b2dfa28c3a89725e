#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

namespace FontSubset {

// Face |index| of the font file bytes |font| cut down with HarfBuzz's subsetter to
// the glyphs that draw |characters|, and every glyph the font's layout reaches from
// them (vertical forms, ligatures, contextual forms), as a single-face font of the
// same outlines. Kept whole: every name record in every language (libass matches
// family and full names in any of them), kerning and layout tables, vertical
// metrics, hinting. Nothing (with |error| set) when the face cannot be subset.
std::optional<QByteArray> subset(const QByteArray &font, int index,
                                 const QSet<char32_t> &characters, QString *error);

// The size in bytes of the tables of face |index| of |font|: a collection's file
// also holds its other faces. 0 when there is no such face.
qint64 faceSize(const QByteArray &font, int index);

} // namespace FontSubset

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A font's names with a prefix, so that a subset put beside a script or into its
// [Fonts] section never stands in for the full font installed under its own name.
namespace FontRename {

// Whether |prefix| can start a font's names: ASCII letters, digits, '-' and '_'
// (a PostScript name allows no more), at most 20 of them.
bool isValidPrefix(const QString &prefix);

// The single-face font |font| with |prefix| before every family, full, PostScript
// and typographic family name of its name table, in every platform and language.
// Nothing (with |error| set) when it is no such font.
std::optional<QByteArray> withPrefix(const QByteArray &font, const QString &prefix, QString *error);

} // namespace FontRename

#pragma once

#include <QFont>

// The application's user font: the font last chosen in the style editor or the
// line effect panel, kept in the per-user settings so it persists between runs
// and is shared by both.
namespace UserFont {

// The stored font; the application's default font while none has been chosen,
// or when the stored text does not describe a font.
QFont load();

// Stores |font| as the user font and writes the settings out at once.
void store(const QFont &font);

} // namespace UserFont

#pragma once

// With CUELINE_REPORT_INSTALL set, the editor prints what a user of this
// installation would see, and quits: whether the window's font draws Chinese, and
// whether Qt's own dialogs speak it. scripts/check-package asks it inside a freshly
// installed root, where a missing font dependency shows as empty boxes.
//
//   font <family>                  the window's font
//   chinese-glyphs ok <fonts>      every character of a Chinese line has a glyph,
//                                  drawn with these fonts
//   chinese-glyphs missing <text>  the characters drawn as empty boxes
//   save-dialog <button texts>     the texts of the save dialog's buttons
void reportInstallIfAsked();

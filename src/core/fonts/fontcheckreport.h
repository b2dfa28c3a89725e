#pragma once

#include "fontcatalog.h"
#include "fontcheck.h"

#include <QByteArray>
#include <QString>

// How `cueline fonts check` shows a FontCheck: as lines for a reader, or as JSON.
namespace FontCheckReport {

// The font as the script asks for it: "@Noto Sans CJK SC（竖排）", "文泉驿微米黑（粗体）".
QString requestName(const FontRequest &request);

// One line per font ("  @Noto Sans CJK SC（竖排）：精确匹配 → FILE 第 2 个字体；第 1、3 行"),
// then one per used font file with its licence or why it cannot be read, then one
// per event with missing glyphs ("  第 4 行（DejaVu Sans）：U+4E2D 中").
QString text(const FontCheck &check, const FontCatalog &catalog);

// {"allFound": bool, "fonts": [{"name", "family", "vertical", "weight", "italic",
//   "match": "exact"|"otherStyle"|"substitute"|"missing", "fauxBold", "fauxItalic",
//   "file", "index", "servedBy", "lines"}],
//  "faces": [{"file", "index", "characters" (how many), "vertical", "problem" (null when
//   readable), "fsType", "embedding": "allowed"|"noSubsetting"|"forbidden"}],
//  "missingGlyphs": [{"line", "font", "characters": [{"code": "U+4E2D", "character": "中"}]}]}
// A missing font has null "file", "index" and "servedBy".
QByteArray json(const FontCheck &check, const FontCatalog &catalog);

} // namespace FontCheckReport

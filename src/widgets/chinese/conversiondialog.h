#pragma once

class Document;

// 简繁转换…: the OpenCC configuration to convert with, the lines (all or the
// selected ones), all text or one track of bilingual lines, a preview of the
// changed lines; 应用 writes them as one undo
// step named "简繁转换" and keeps the configuration for the next time.
namespace ConversionDialog {

// Returns how many lines changed (0 when cancelled or when OpenCC failed, which
// a message then explains).
int run(Document *window);

} // namespace ConversionDialog

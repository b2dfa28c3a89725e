#pragma once

#include "chinese/punctuationsettings.h"

class Document;

// 标点修正…: a checkbox per punctuation rule, a choice for 中西文空格 and the quote
// style, a preview of the changed lines; 应用 writes them as one undo step named
// "标点修正" and keeps the choices for the next time.
namespace PunctuationDialog {

// Returns how many lines changed (0 when cancelled).
int run(Document *window);

} // namespace PunctuationDialog

#pragma once

class Document;

// 文件 → 导出为 B站字幕…: writes the document as Bilibili's CC subtitles beside its
// own file, which stays the window's file: UTF-8 without a byte-order mark, every
// tag removed. Before writing it says how many tags go, what else is lost and how
// many lines overlap (the site refuses those), and asks whether to go on.
namespace BccExport {

// Adds the action (actionExportBcc) to the window's File menu, after 另存为….
void install(Document *document);

// Asks for the file name and writes it; false when cancelled or failed.
bool run(Document *document);

} // namespace BccExport

#pragma once

class QMainWindow;

// Where and how large a document window opens: as the last closed one was (its size,
// position, toolbars, docks and named splitters, kept in the user settings), or, the
// first time, at its layout's size made to fit the screen it opens on.
namespace WindowPlacement {

// Call once every toolbar, dock and splitter of |window| exists, before it shows.
void restore(QMainWindow *window);
void remember(const QMainWindow *window);

} // namespace WindowPlacement

#pragma once

// The editor's entry point, in a library of its own that the `cueline` program loads
// only when it starts the editor: the command-line modes then never load Qt's widget
// and graphics libraries, which would cost them more than some conversions take.
// |argc| and |argv| as main() got them; returns the exit code of the event loop.
extern "C" int cuelineEditorMain(int argc, char **argv);

#pragma once

#include "mediapart.h"

#include <QString>

// Finds the media library's entry point. The editor loads the library from its own
// folder the first time a window needs it and keeps it loaded; a program that has
// the media library linked in (the tests, the benchmarks) hands its entry point over.
namespace MediaPartLoader {

void setBuiltIn(CreateMediaPart create);
// Where the library is looked for; by default beside the library or program that
// holds the window (or in lib/ beside a program's bin/ folder).
void setLibraryPath(const QString &path);
QString libraryPath();
// The entry point, or nullptr with |error| saying why (the library or one it
// needs is missing or cannot be loaded).
CreateMediaPart entryPoint(QString *error);

} // namespace MediaPartLoader

#pragma once

#include "fontcatalog.h"
#include "fontcheck.h"

#include <QStringList>

// What writing a script's fonts into a folder did.
struct FontExport
{
    QString error;       // why nothing more was written; empty on success
    QStringList written; // the files written, in the folder
    QStringList skipped; // fonts not installed, whose files cannot be written
    // Fonts a written file serves that libass would not find in it by the script's
    // name: fontconfig read the name from a record libass leaves aside when handed
    // the file (the Macintosh platform's).
    QStringList unnamed;

    bool ok() const { return error.isEmpty(); }
};

// Writes the fonts a script uses (the faces serving its fonts by their own names)
// into a folder, made when missing. Every file is read, checked and prepared before
// the first one is written, and each is written whole or not at all
// (SafeFileWrite), so a bad font or a forbidding licence leaves the folder as it
// was. Unless |ignoreLicense|, a face whose licence bits (OS/2 fsType) forbid
// embedding, or for a subset subsetting, is refused with a message naming it.
namespace FontExports {

// Copies each font file whole; a collection (.ttc, .otc) stays one file.
FontExport collect(const FontCheck &check, const FontCatalog &catalog, const QString &directory,
                   bool ignoreLicense);

// Writes one subset font per used face (FontSubset), named by its PostScript name,
// .otf for CFF outlines and .ttf for TrueType ones.
FontExport subset(const FontCheck &check, const FontCatalog &catalog, const QString &directory,
                  bool ignoreLicense);

} // namespace FontExports

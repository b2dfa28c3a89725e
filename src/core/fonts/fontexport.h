#pragma once

#include "fontcatalog.h"
#include "fontcheck.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// What writing a script's fonts into a folder did.
struct FontExport
{
    QString error;                   // why nothing more was written; empty on success
    bool forbiddenByLicence = false; // the error is a licence's: a user who has the right may go on
    QStringList written;             // the files written, in the folder
    QStringList skipped;             // fonts not installed, whose files cannot be written
    // Fonts a written file serves that libass would not find in it by the script's
    // name: fontconfig read the name from a record libass leaves aside when handed
    // the file (the Macintosh platform's).
    QStringList unnamed;

    bool ok() const { return error.isEmpty(); }
};

// A font file made ready to be written or attached.
struct FontFile
{
    QString name; // the file name, without a folder
    QByteArray bytes;
};

// The files of a collection or a subset, all read, checked and made, none written.
struct PreparedFonts
{
    FontExport report; // its error says why the files are not there
    QList<FontFile> files;
};

// Called before each face with how many faces are done and how many there are;
// returning false cancels the work (its error is then "已取消").
using FontProgress = std::function<bool(qsizetype done, qsizetype total)>;

// Writes the fonts a script uses (the faces serving its fonts by their own names)
// into a folder, made when missing. Every file is read, checked and prepared before
// the first one is written, and each is written whole or not at all
// (SafeFileWrite), so a bad font or a forbidding licence leaves the folder as it
// was. Unless |ignoreLicense|, a face whose licence bits (OS/2 fsType) forbid
// embedding, or for a subset subsetting, is refused with a message naming it.
namespace FontExports {

// The files collect() and subset() write, made in memory.
PreparedFonts prepareCopies(const FontCheck &check, const FontCatalog &catalog, bool ignoreLicense,
                            const FontProgress &progress = {});
PreparedFonts prepareSubsets(const FontCheck &check, const FontCatalog &catalog, bool ignoreLicense,
                             const FontProgress &progress = {});
// Writes prepared files into |directory|, made when missing; the report's error
// when they were not prepared.
FontExport write(const PreparedFonts &prepared, const QString &directory);

// Copies each font file whole; a collection (.ttc, .otc) stays one file.
FontExport collect(const FontCheck &check, const FontCatalog &catalog, const QString &directory,
                   bool ignoreLicense);

// Writes one subset font per used face (FontSubset), named by its PostScript name,
// .otf for CFF outlines and .ttf for TrueType ones.
FontExport subset(const FontCheck &check, const FontCatalog &catalog, const QString &directory,
                  bool ignoreLicense);

} // namespace FontExports

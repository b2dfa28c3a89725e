#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// What a font file's face allows and whether it can be drawn, read with FreeType.
struct FaceInspection
{
    QString error;       // why the face cannot be read; empty when it can
    unsigned fsType = 0; // the licence bits of the OS/2 table
    QString postscriptName;
    bool postscriptOutlines = false; // CFF outlines (an .otf), else TrueType
    int faceCount = 0;               // how many faces the file holds
    QStringList windowsFamilies;     // the Windows platform's names, in every language
    QStringList windowsFullNames;

    bool ok() const { return error.isEmpty(); }
    // The licence allows no embedding at all (restricted, or bitmaps only).
    bool forbidsEmbedding() const;
    // Whether libass finds this face by |name| when it is handed the font file (as
    // an attached or added font): by a Windows family name, or its full or
    // PostScript name as the outlines decide.
    bool answersToName(const QString &name) const;
    // The licence forbids embedding a subset of the font.
    bool forbidsSubsetting() const;
};

namespace FaceInspections {

// Opens face |index| of the font file bytes |data| and loads the glyph of each of
// |characters|: a truncated or corrupt file fails here rather than in a player.
FaceInspection inspect(const QByteArray &data, int index, const QSet<char32_t> &characters);
// The same for face |index| of the file at |path|, read as FreeType needs it.
FaceInspection inspectFile(const QString &path, int index, const QSet<char32_t> &characters);

} // namespace FaceInspections

#pragma once

#include "fontcatalog.h"
#include "fontrequest.h"

#include <QList>
#include <QSet>
#include <QString>

struct SubtitleData;

// A font the script asks for, with the face that serves it.
struct UsedFont
{
    FontRequest request;
    FontMatch match;
    QList<qsizetype> lines; // the event numbers (from 1) that use it
};

// Characters of one event its font cannot draw, in the order they first appear.
struct MissingGlyphs
{
    qsizetype line = 0; // the event number, from 1
    FontRequest font;
    QList<char32_t> characters;
};

// A face that serves the script, with every character drawn in it.
struct UsedFace
{
    int face = -1; // in the catalog
    QSet<char32_t> characters;
    bool vertical = false;      // some of its text is drawn vertically ('@')
    bool substituteOnly = true; // it serves no font by that font's own name
    // Filled by FontChecks::inspectFaces:
    QString problem;     // why the file cannot be drawn from; empty when it can
    unsigned fsType = 0; // the licence bits of its OS/2 table
};

struct FontCheck
{
    QList<UsedFont> fonts; // in the order the script first uses them
    QList<MissingGlyphs> missing;
    QList<UsedFace> faces; // in the order the script first uses them

    bool allFound() const;
    bool anyFaceProblem() const;
};

namespace FontChecks {

// Which fonts the events of |data| use (comment rows are not drawn and are left
// out), which installed face serves each, and what each event's fonts lack.
FontCheck check(const SubtitleData &data, const FontCatalog &catalog);

// Opens each used face with FreeType and loads its used glyphs, noting a file that
// cannot be read (missing since fontconfig listed it, truncated, corrupt) and the
// licence bits.
void inspectFaces(FontCheck &check, const FontCatalog &catalog);

// "U+4E2D 中".
QString describeCharacter(char32_t character);

// "精确匹配", "其他字重或样式（仿粗体）", "未找到，由 … 代替", "未找到".
QString describeMatch(const FontMatch &match, const FontCatalog &catalog);

} // namespace FontChecks

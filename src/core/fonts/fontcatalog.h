#pragma once

#include "fontrequest.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct _FcConfig;
struct _FcFontSet;
struct _FcCharSet;
struct _FcPattern;

// One face of an installed font file, as fontconfig lists it.
struct FontFace
{
    QString file;
    int index = 0;        // the face's number within a collection (.ttc, .otc)
    QStringList families; // in every language the font names itself in
    QStringList fullNames;
    QString postscriptName;
    int weight = 400; // OpenType scale
    int slant = 0;    // 0 upright, 100 italic, 110 oblique
    int width = 100;
    bool postscriptOutlines = false; // CFF: the PostScript name is the one that counts
};

// How a request was served.
enum class FontMatchKind {
    Exact,      // a face of that name in the asked weight and style
    OtherStyle, // a face of that name, another weight or style (see fauxBold/fauxItalic)
    Substitute, // no face has that name: the renderer falls back to another font
    None,       // not even a substitute
};

struct FontMatch
{
    FontMatchKind kind = FontMatchKind::None;
    int face = -1;           // in FontCatalog::faces()
    bool fauxBold = false;   // the renderer emboldens the outlines
    bool fauxItalic = false; // the renderer slants them
};

// The fonts fontconfig knows, searched as libass's fontconfig provider searches
// them: a name matches a face's family names in any language (letter case aside in
// ASCII), its full names or its PostScript name; among the faces of a family the
// one nearest in weight, slant and width wins, and a full or PostScript name picks
// its face outright. Bitmap fonts are left out, as libass leaves them.
class FontCatalog
{
public:
    // Lists the fonts of fontconfig's current configuration.
    FontCatalog();
    // Lists only the font files in |directory| (for tests and benchmarks).
    explicit FontCatalog(const QString &directory);
    ~FontCatalog();
    FontCatalog(const FontCatalog &) = delete;
    FontCatalog &operator=(const FontCatalog &) = delete;

    const QList<FontFace> &faces() const { return m_faces; }
    const FontFace &face(int index) const { return m_faces.at(index); }

    // The face that draws |request|; when no face has its name, the renderer's
    // fallback for |firstCharacter| (0: any).
    FontMatch find(const FontRequest &request, char32_t firstCharacter = 0) const;
    // Whether face |face| has a glyph for |character|.
    bool hasCharacter(int face, char32_t character) const;

private:
    void listFaces();
    void addFace(_FcPattern *pattern);
    void listFallbacks();
    FontMatch findByName(const QString &name, const FontRequest &request) const;
    int fallbackFace(char32_t character) const;

    _FcConfig *m_config = nullptr;
    QList<_FcCharSet *> m_charsets; // owned by the configuration, one per face
    QList<FontFace> m_faces;
    QHash<QString, QList<int>>
        m_byName;           // ASCII-lowered family, full or PostScript name -> faces, in order
    QList<int> m_fallbacks; // the faces fontconfig sorts first for sans-serif
};

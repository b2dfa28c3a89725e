/*
 * Lists the outline fonts fontconfig knows, or those of one folder, and picks a face for a
 * requested family and style the way libass would. Construction does all the gathering:
 * listFaces() fills the faces, their character sets and the index by lowered name, then
 * listFallbacks() turns fontconfig's sans-serif order into face indexes. find() only reads these,
 * trying the name first and then the fallbacks. A face is known by its position in m_faces, so
 * faces must not be reordered or removed once added.
 */
#include "fontcatalog.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <climits>
#include <cstdlib>

namespace {

// libass compares names with an ASCII-only case fold.
QString asciiLowered(const QString &name)
{
    QString lowered = name;
    for (QChar &c : lowered)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return lowered;
}

QStringList stringsOf(FcPattern *pattern, const char *object)
{
    QStringList values;
    FcChar8 *value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        values.append(QString::fromUtf8(reinterpret_cast<const char *>(value)).trimmed());
    return values;
}

int integerOf(FcPattern *pattern, const char *object, int fallback)
{
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

bool containsName(const QStringList &names, const QString &loweredName)
{
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString &name) { return asciiLowered(name) == loweredName; });
}

bool matchesFullOrPostscriptName(const FontFace &face, const QString &loweredName)
{
    const bool fullName = containsName(face.fullNames, loweredName);
    const bool postscript = asciiLowered(face.postscriptName) == loweredName;
    // When just one of the two names matches, the outlines decide: for CFF only the PostScript
    // name counts, for others only the full name.
    if (fullName == postscript)
        return fullName;
    return face.postscriptOutlines ? postscript : fullName;
}

// Lower is closer and 0 is a perfect fit. A bold italic request (700) against an upright face of
// weight 400 and normal width scores 300 + 100 + 0 = 400.
unsigned similarity(const FontFace &face, const FontRequest &request)
{
    const int slant = request.italic ? 100 : 0;
    return unsigned(std::abs(face.weight - request.weight) + std::abs(face.slant - slant) +
                    std::abs(face.width - 100));
}

// Bold is faked only past a gap of 150: a request for 700 does so on a face of 400 (limit 550),
// not on one of 600 (limit 750).
FontMatch describedMatch(const FontFace &face, int index, const FontRequest &request)
{
    FontMatch match;
    match.face = index;
    // The renderer emboldens and slants as libass does when the face lacks it.
    match.fauxBold = request.weight > face.weight + 150;
    match.fauxItalic = request.italic && face.slant == 0;
    const bool sameStyle = face.weight == request.weight && (face.slant != 0) == request.italic;
    match.kind = sameStyle ? FontMatchKind::Exact : FontMatchKind::OtherStyle;
    return match;
}

} // namespace

FontCatalog::FontCatalog() : m_config(FcInitLoadConfigAndFonts())
{
    listFaces();
}

FontCatalog::FontCatalog(const QString &directory) : m_config(FcConfigCreate())
{
    // File by file: a folder would be cached, and a configuration of its own has
    // no cache folder.
    for (const QFileInfo &file : QDir(directory).entryInfoList(QDir::Files, QDir::Name))
        FcConfigAppFontAddFile(m_config, reinterpret_cast<const FcChar8 *>(
                                             QFile::encodeName(file.filePath()).constData()));
    listFaces();
}

FontCatalog::~FontCatalog()
{
    if (m_config)
        FcConfigDestroy(m_config);
}

// In the order of fontconfig's own sets, the order libass's provider reads them in,
// which decides between faces that match equally well.
void FontCatalog::listFaces()
{
    // The folder constructor's fonts land in the application set; a set that was never filled may
    // be null.
    for (FcSetName set : {FcSetSystem, FcSetApplication}) {
        const FcFontSet *fonts = FcConfigGetFonts(m_config, set);
        for (int i = 0; fonts && i < fonts->nfont; ++i)
            addFace(fonts->fonts[i]);
    }
    listFallbacks();
}

void FontCatalog::addFace(FcPattern *pattern)
{
    FcBool outline = FcFalse;
    if (FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
        return;
    FontFace face;
    face.file = stringsOf(pattern, FC_FILE).value(0);
    face.index = integerOf(pattern, FC_INDEX, 0);
    face.families = stringsOf(pattern, FC_FAMILY);
    face.fullNames = stringsOf(pattern, FC_FULLNAME);
    face.postscriptName = stringsOf(pattern, FC_POSTSCRIPT_NAME).value(0);
    // fontconfig's own weight scale (regular 80, bold 200) becomes OpenType's (400, 700), so that
    // it compares with a request's weight.
    face.weight = FcWeightToOpenType(integerOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR));
    face.slant = integerOf(pattern, FC_SLANT, FC_SLANT_ROMAN);
    face.width = integerOf(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    face.postscriptOutlines = stringsOf(pattern, FC_FONTFORMAT).value(0) == u"CFF";
    FcCharSet *charset = nullptr;
    FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset);
    // Nothing has been stored yet, so leaving here keeps m_faces and m_charsets in step; find()
    // also relies on a first family.
    if (face.file.isEmpty() || face.families.isEmpty())
        return;
    const int index = int(m_faces.size());
    // A set, so that a face whose family and full name are equal is indexed once under it.
    QSet<QString> names;
    for (const QString &name : face.families + face.fullNames + QStringList{face.postscriptName})
        if (!name.isEmpty())
            names.insert(asciiLowered(name));
    for (const QString &name : names)
        m_byName[name].append(index);
    m_faces.append(face);
    // The character set belongs to the pattern, and so lives only as long as m_config.
    m_charsets.append(charset);
}

// libass's fontconfig provider falls back to the fonts fontconfig sorts first for
// sans-serif, taking the first one that has the character.
void FontCatalog::listFallbacks()
{
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Both substitutions must come before the sort: they apply the configuration's rules and fill
    // in the defaults it relies on.
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet *sorted = FcFontSort(m_config, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted)
        return;
    // One collection file can hold several faces, so the file alone would not tell them apart.
    QHash<QPair<QString, int>, int> byFile;
    for (int i = 0; i < m_faces.size(); ++i)
        byFile.insert({m_faces.at(i).file, m_faces.at(i).index}, i);
    for (int i = 0; i < sorted->nfont; ++i) {
        const QString file = stringsOf(sorted->fonts[i], FC_FILE).value(0);
        const int face = byFile.value({file, integerOf(sorted->fonts[i], FC_INDEX, 0)}, -1);
        if (face >= 0)
            m_fallbacks.append(face);
    }
    FcFontSetDestroy(sorted);
}

FontMatch FontCatalog::find(const FontRequest &request, char32_t firstCharacter) const
{
    FontMatch match = findByName(request.family, request);
    if (match.kind != FontMatchKind::None)
        return match;
    const int fallback = fallbackFace(firstCharacter);
    if (fallback < 0)
        return match;
    // The fallback's family is searched again, so a bold request gets the family's bold face if it
    // has one, not just the face that was listed.
    match = findByName(m_faces.at(fallback).families.first(), request);
    // Happens when the first family name is blank, since addFace() indexes no empty names.
    if (match.kind == FontMatchKind::None)
        match = describedMatch(m_faces.at(fallback), fallback, request);
    match.kind = FontMatchKind::Substitute;
    return match;
}

// As libass: over the faces in order, a family name match scores by weight, slant
// and width, a full or PostScript name match scores 0 (which of the two counts
// depends on the outlines), and the first face of the lowest score wins.
FontMatch FontCatalog::findByName(const QString &name, const FontRequest &request) const
{
    const QString wanted = name.trimmed();
    const QString key = asciiLowered(wanted);
    // A name that does not count leaves the score at UINT_MAX, which is never below |best|; the
    // strict comparison also keeps the earlier of two equal faces.
    unsigned best = UINT_MAX;
    int chosen = -1;
    for (int face : m_byName.value(key)) {
        const FontFace &candidate = m_faces.at(face);
        unsigned score = UINT_MAX;
        if (containsName(candidate.families, key))
            score = similarity(candidate, request);
        else if (matchesFullOrPostscriptName(candidate, key))
            score = 0;
        if (score < best) {
            best = score;
            chosen = face;
        }
        if (score == 0)
            break;
    }
    if (chosen < 0)
        return {};
    return describedMatch(m_faces.at(chosen), chosen, request);
}

int FontCatalog::fallbackFace(char32_t character) const
{
    // Character 0 means none is asked for, and the first fallback will do.
    for (int face : m_fallbacks)
        if (character == 0 || hasCharacter(face, character))
            return face;
    return -1;
}

bool FontCatalog::hasCharacter(int face, char32_t character) const
{
    const FcCharSet *charset = m_charsets.value(face);
    return charset && FcCharSetHasChar(charset, character);
}

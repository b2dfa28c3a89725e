/*
 * Reads one face of a font with FreeType and answers questions about its licence and names. The
 * two entry points, for bytes and for a path, fill an FT_Open_Args and hand it to one routine,
 * which copies the licence bits and names out, then test-loads the glyphs of the wanted
 * characters. The FreeType objects are closed before the result returns, so the questions work on
 * copied fields. A result with an error may be partly filled.
 */
#include "fontfaceinspection.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ERRORS_H
#include FT_FONT_FORMATS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <QFile>

#include <memory>

namespace {

constexpr unsigned restrictedLicense = 0x0002;
constexpr unsigned noSubsetting = 0x0100;
constexpr unsigned bitmapOnly = 0x0200;

struct LibraryDone
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

QString freetypeReason(FT_Error error)
{
    // FreeType built without error texts returns null here, so the bare number is the fallback.
    const char *text = FT_Error_String(error);
    return text ? QString::fromLatin1(text) : QStringLiteral("错误 %1").arg(error);
}

} // namespace

// fsType 0x0002 forbids embedding, and so does 0x0102, as the mask drops 0x0100; 0x000a does not,
// since the editable bit is set too. 0x0200 forbids it whatever the low bits say.
bool FaceInspection::forbidsEmbedding() const
{
    // Bit 1 alone is "restricted licence embedding"; a font that also sets
    // preview or editable bits allows those, as the OpenType rules read it.
    return (fsType & 0x000f) == restrictedLicense || (fsType & bitmapOnly) != 0;
}

bool FaceInspection::answersToName(const QString &name) const
{
    const auto named = [&](const QStringList &names) {
        return std::any_of(names.cbegin(), names.cend(), [&](const QString &candidate) {
            return candidate.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    if (named(windowsFamilies))
        return true;
    const bool fullName = named(windowsFullNames);
    const bool postscript = postscriptName.compare(name, Qt::CaseInsensitive) == 0;
    // When both names match or neither does, the outlines do not matter; they decide only when
    // exactly one matches.
    if (fullName == postscript)
        return fullName;
    return postscriptOutlines ? postscript : fullName;
}

bool FaceInspection::forbidsSubsetting() const
{
    return forbidsEmbedding() || (fsType & noSubsetting) != 0;
}

namespace FaceInspections {
namespace {

// The family (1) and full (4) names of the Windows platform, which are the names
// libass reads from a font it is handed rather than one fontconfig lists.
void readWindowsNames(FT_Face face, FaceInspection &inspection)
{
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.platform_id != TT_PLATFORM_MICROSOFT)
            continue;
        if (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_FULL_NAME)
            continue;
        QString text;
        // Two bytes, high first, make one UTF-16 unit: 0x00 0x41 is 'A'. An odd last byte is left
        // out.
        for (FT_UInt at = 0; at + 1 < name.string_len; at += 2)
            text.append(QChar(char16_t(name.string[at] << 8 | name.string[at + 1])));
        QStringList &names = name.name_id == TT_NAME_ID_FONT_FAMILY ? inspection.windowsFamilies
                                                                    : inspection.windowsFullNames;
        names.append(text.trimmed());
    }
}

FaceInspection inspectOpened(const FT_Open_Args &source, int index,
                             const QSet<char32_t> &characters)
{
    FaceInspection inspection;
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        inspection.error = QStringLiteral("无法启动 FreeType");
        return inspection;
    }
    // Declared before the face, so destroyed after it: FT_Done_FreeType frees the library's faces
    // itself, and a later FT_Done_Face would touch freed memory.
    const std::unique_ptr<FT_LibraryRec_, LibraryDone> library(rawLibrary);
    FT_Face rawFace = nullptr;
    const FT_Error opened = FT_Open_Face(rawLibrary, &source, index, &rawFace);
    if (opened != 0) {
        inspection.error = QStringLiteral("不是可读的字体（%1）").arg(freetypeReason(opened));
        return inspection;
    }
    const std::unique_ptr<FT_FaceRec_, FaceDone> face(rawFace);
    inspection.fsType = FT_Get_FSType_Flags(rawFace);
    inspection.faceCount = int(rawFace->num_faces);
    const char *postscript = FT_Get_Postscript_Name(rawFace);
    inspection.postscriptName = postscript ? QString::fromLatin1(postscript) : QString();
    const char *format = FT_Get_Font_Format(rawFace);
    inspection.postscriptOutlines = format && qstrcmp(format, "CFF") == 0;
    readWindowsNames(rawFace, inspection);
    for (char32_t c : characters) {
        const FT_UInt glyph = FT_Get_Char_Index(rawFace, c);
        // Index 0 means the font has no glyph for the character, which is no error here.
        if (glyph == 0)
            continue;
        // Loading unscaled needs no size set on the face, yet still reads the glyph's data.
        const FT_Error loaded =
            FT_Load_Glyph(rawFace, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        if (loaded != 0) {
            inspection.error = QStringLiteral("字形 U+%1 无法读取（%2）")
                                   .arg(uint(c), 4, 16, QLatin1Char('0'))
                                   .arg(freetypeReason(loaded));
            return inspection;
        }
    }
    return inspection;
}

} // namespace

FaceInspection inspect(const QByteArray &data, int index, const QSet<char32_t> &characters)
{
    FT_Open_Args source{};
    source.flags = FT_OPEN_MEMORY;
    // FreeType reads these bytes in place, so they must outlive the face, which is closed before
    // inspectOpened returns.
    source.memory_base = reinterpret_cast<const FT_Byte *>(data.constData());
    source.memory_size = FT_Long(data.size());
    return inspectOpened(source, index, characters);
}

FaceInspection inspectFile(const QString &path, int index, const QSet<char32_t> &characters)
{
    QByteArray localPath = QFile::encodeName(path);
    FT_Open_Args source{};
    source.flags = FT_OPEN_PATHNAME;
    source.pathname = localPath.data();
    return inspectOpened(source, index, characters);
}

} // namespace FaceInspections

/*
 * Prepares the font files a script needs, as whole copies or as subsets of the used characters,
 * and writes them to a folder. Preparing happens in memory: each face the script asks for by name
 * is read, inspected for damage and licence and then added to the list of files. The first failure
 * or a cancel ends the work and leaves an error in the report with no files. write() is a separate
 * step that refuses a failed preparation, so the disk is touched only once all fonts are ready.
 */
#include "fontexport.h"

#include "files/regularfile.h"
#include "files/safefilewrite.h"
#include "fontfaceinspection.h"
#include "fontsubset.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace {

// The name a face is known by in messages: "Noto Sans CJK SC（/usr/share/…ttc 第 2 个字体）".
QString faceLabel(const FontFace &face)
{
    return QStringLiteral("%1（%2 第 %3 个字体）")
        .arg(face.families.first(), face.file)
        .arg(face.index);
}

// Leaves out faces that serve only as substitutes; the fonts they stand in for are listed by
// notInstalled instead. The pointers refer into check.faces, so the check must outlive them and
// stay unchanged.
QList<const UsedFace *> askedFaces(const FontCheck &check)
{
    QList<const UsedFace *> faces;
    for (const UsedFace &face : check.faces)
        if (!face.substituteOnly)
            faces.append(&face);
    return faces;
}

// A name asked for in several weights is listed once.
QStringList notInstalled(const FontCheck &check)
{
    QStringList names;
    for (const UsedFont &font : check.fonts)
        if (font.match.kind == FontMatchKind::Substitute || font.match.kind == FontMatchKind::None)
            if (!names.contains(font.request.scriptName()))
                names.append(font.request.scriptName());
    return names;
}

// A file name no other prepared file has: "name.ttf", then "name-2.ttf".
QString uniqueName(const QString &name, const QList<FontFile> &files)
{
    const QFileInfo info(name);
    QString candidate = name;
    for (int n = 2; std::any_of(files.cbegin(), files.cend(),
                                [&](const FontFile &f) { return f.name == candidate; });
         ++n)
        candidate =
            QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
    return candidate;
}

// Serves one run: call either collect() or subset(), once, because prepared() moves the files out.
// It keeps references to the check and the catalog, which must live as long as it does.
class Exporter
{
public:
    Exporter(const FontCheck &check, const FontCatalog &catalog, bool ignoreLicense,
             const FontProgress &progress = {})
        : m_check(check), m_catalog(catalog), m_ignoreLicense(ignoreLicense), m_progress(progress)
    {
        m_result.skipped = notInstalled(check);
    }

    // Every asked face is inspected, even when its file is already taken, since two faces of one
    // collection can differ in damage or licence. The file itself is added once.
    PreparedFonts collect()
    {
        QSet<QString> copied;
        const QList<const UsedFace *> faces = askedFaces(m_check);
        for (const UsedFace *used : faces) {
            if (!goOn(faces))
                return prepared();
            const FontFace &face = m_catalog.face(used->face);
            const QByteArray *bytes = fileBytes(face);
            if (!bytes)
                return prepared();
            const std::optional<FaceInspection> checked = inspected(face, *bytes, *used, false);
            if (!checked)
                return prepared();
            // A whole collection is handed over: another of its faces may answer.
            if (checked->faceCount == 1)
                noteUnnamed(*used, *checked);
            if (copied.contains(face.file))
                continue;
            copied.insert(face.file);
            m_files.append({uniqueName(QFileInfo(face.file).fileName(), m_files), *bytes});
        }
        return prepared();
    }

    // Makes one file per face, so two used faces of one collection give two files.
    PreparedFonts subset()
    {
        const QList<const UsedFace *> faces = askedFaces(m_check);
        for (const UsedFace *used : faces) {
            if (!goOn(faces))
                return prepared();
            const FontFace &face = m_catalog.face(used->face);
            const QByteArray *bytes = fileBytes(face);
            if (!bytes)
                return prepared();
            // The source face is tested with the used characters first, so damage or a licence
            // refusal is reported before any subsetting is tried.
            const std::optional<FaceInspection> inspection = inspected(face, *bytes, *used, true);
            if (!inspection)
                return prepared();
            QString error;
            const std::optional<QByteArray> subset =
                FontSubset::subset(*bytes, face.index, used->characters, &error);
            if (!subset)
                return failed(
                    QStringLiteral("无法为字体 %1 生成子集：%2").arg(faceLabel(face), error));
            m_files.append({uniqueName(subsetName(face, *inspection), m_files), *subset});
            // Inspects the subset as written rather than the source, as the question is which
            // names the new file answers to. It holds a single face, hence index 0, and no
            // characters need testing here.
            noteUnnamed(*used, FaceInspections::inspect(*subset, 0, {}));
        }
        return prepared();
    }

private:
    // Says how far the work is; false (the work then ends, as cancelled) when the
    // user cancelled it.
    bool goOn(const QList<const UsedFace *> &faces)
    {
        if (!m_result.ok())
            return false;
        // The callback gets the number of faces finished before this one: for three faces it sees
        // 0, 1 and 2 of 3. Without a callback the work goes on and nothing is counted.
        if (!m_progress || m_progress(m_done++, faces.size()))
            return true;
        failed(QStringLiteral("已取消"));
        return false;
    }

    // Hands over the files only when there is no error, so a caller never gets part of a set.
    // Every way out of collect() and subset() passes through here.
    PreparedFonts prepared()
    {
        PreparedFonts out{m_result, {}};
        if (m_result.ok())
            out.files = std::move(m_files);
        return out;
    }

    // Finds the fonts this face serves by name whose family the written file does not answer to.
    // The test uses the family, while the list holds the name as the script writes it, each name
    // once.
    void noteUnnamed(const UsedFace &used, const FaceInspection &written)
    {
        for (const UsedFont &font : m_check.fonts) {
            const bool servedHere =
                font.match.face == used.face && font.match.kind != FontMatchKind::Substitute;
            const QString name = font.request.scriptName();
            if (servedHere && !written.answersToName(font.request.family) &&
                !m_result.unnamed.contains(name))
                m_result.unnamed.append(name);
        }
    }

    // Uses the PostScript name with unsuitable characters turned into '_'. If that is empty or
    // starts with a dot, which would hide the file on Unix, the source file and face number serve:
    // face 2 of "foo.ttc" gives "foo-2". The extension follows the kind of outlines, not the
    // source file's suffix.
    static QString subsetName(const FontFace &face, const FaceInspection &inspection)
    {
        static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
        QString name = inspection.postscriptName;
        name.replace(unsafe, QStringLiteral("_"));
        if (name.isEmpty() || name.startsWith(u'.'))
            name = QStringLiteral("%1-%2")
                       .arg(QFileInfo(face.file).completeBaseName())
                       .arg(face.index);
        return name + QLatin1StringView(inspection.postscriptOutlines ? ".otf" : ".ttf");
    }

    // Keeps each file's bytes, so a collection with several used faces is read once. The pointer
    // leads into the hash, where a later insert may move the entry; callers use it only within one
    // pass of their loop. Null means the error is already set.
    const QByteArray *fileBytes(const FontFace &face)
    {
        const auto found = m_bytes.constFind(face.file);
        if (found != m_bytes.cend())
            return &found.value();
        QString error;
        const std::optional<QByteArray> bytes = RegularFile::read(face.file, &error);
        if (!bytes) {
            failed(QStringLiteral("无法读取字体 %1：%2").arg(faceLabel(face), error));
            return nullptr;
        }
        return &m_bytes.insert(face.file, *bytes).value();
    }

    // Returns nothing when the face is damaged or its licence refuses, with the error already set,
    // so callers just stop. Subsets are held to forbidsSubsetting() and copies to
    // forbidsEmbedding().
    std::optional<FaceInspection> inspected(const FontFace &face, const QByteArray &bytes,
                                            const UsedFace &used, bool forSubset)
    {
        const FaceInspection inspection =
            FaceInspections::inspect(bytes, face.index, used.characters);
        if (!inspection.ok()) {
            failed(QStringLiteral("字体 %1 已损坏或无法读取：%2")
                       .arg(faceLabel(face), inspection.error));
            return std::nullopt;
        }
        const bool forbidden =
            forSubset ? inspection.forbidsSubsetting() : inspection.forbidsEmbedding();
        // forbiddenByLicence is set only when the licence stops the work; when the licence is
        // ignored, the flag stays false.
        if (forbidden && !m_ignoreLicense) {
            m_result.forbiddenByLicence = true;
            failed(QStringLiteral("字体 %1 的许可（OS/2 fsType = 0x%2）禁止%3；"
                                  "确有授权时可用 --ignore-license")
                       .arg(faceLabel(face))
                       .arg(inspection.fsType, 4, 16, QLatin1Char('0'))
                       .arg(forSubset ? QStringLiteral("嵌入子集") : QStringLiteral("嵌入")));
            return std::nullopt;
        }
        return inspection;
    }

    // Returning prepared() lets a caller set the error and leave in one statement; with the error
    // set, the result carries no files.
    PreparedFonts failed(const QString &error)
    {
        m_result.error = error;
        return prepared();
    }

    const FontCheck &m_check;
    const FontCatalog &m_catalog;
    const bool m_ignoreLicense;
    const FontProgress m_progress;
    qsizetype m_done = 0;
    FontExport m_result;
    QHash<QString, QByteArray> m_bytes;
    QList<FontFile> m_files;
};

} // namespace

namespace FontExports {

PreparedFonts prepareCopies(const FontCheck &check, const FontCatalog &catalog, bool ignoreLicense,
                            const FontProgress &progress)
{
    return Exporter(check, catalog, ignoreLicense, progress).collect();
}

PreparedFonts prepareSubsets(const FontCheck &check, const FontCatalog &catalog, bool ignoreLicense,
                             const FontProgress &progress)
{
    return Exporter(check, catalog, ignoreLicense, progress).subset();
}

// A failed preparation is returned as it is, before the folder is made. If a file cannot be
// written, the work stops there: the earlier files stay on disk, and result.written names them
// beside the error.
FontExport write(const PreparedFonts &prepared, const QString &directory)
{
    FontExport result = prepared.report;
    if (!result.ok())
        return result;
    if (!QDir().mkpath(directory)) {
        result.error = QStringLiteral("无法创建文件夹 %1").arg(directory);
        return result;
    }
    for (const FontFile &file : prepared.files) {
        const QString path = QDir(directory).filePath(file.name);
        QString error;
        if (!SafeFileWrite::writeFile(path, file.bytes, &error)) {
            result.error = QStringLiteral("无法写入 %1：%2").arg(path, error);
            return result;
        }
        result.written.append(path);
    }
    return result;
}

// Prepares and writes in one call. No progress callback is passed, so this form cannot be
// cancelled.
FontExport collect(const FontCheck &check, const FontCatalog &catalog, const QString &directory,
                   bool ignoreLicense)
{
    return write(prepareCopies(check, catalog, ignoreLicense), directory);
}

FontExport subset(const FontCheck &check, const FontCatalog &catalog, const QString &directory,
                  bool ignoreLicense)
{
    return write(prepareSubsets(check, catalog, ignoreLicense), directory);
}

} // namespace FontExports

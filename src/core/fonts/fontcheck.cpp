/*
 * Walks the drawn events of a script, takes each as runs of one font and records three linked
 * results: the fonts asked for, the faces that serve them and the characters those faces lack. A
 * font is looked up in the catalog at its first run, and later runs reuse that match. Face numbers
 * in the result are indices into the catalog it was made with, so readers of a FontCheck need that
 * same catalog. check() comes first; inspectFaces() then fills in the problem and licence fields,
 * which hold their defaults until it has run.
 */
#include "fontcheck.h"

#include "fontfaceinspection.h"
#include "fontruns.h"
#include "model/subtitledata.h"

#include <QHash>

namespace {

// The two hashes map a font or a face to its place in the lists of m_result, so lookups are quick
// while the lists keep the order of first use.
class Checker
{
public:
    Checker(const SubtitleData &data, const FontCatalog &catalog)
        : m_catalog(catalog), m_styles(data.arraStyle)
    {
    }

    void checkLine(const SubtitleModel &line, qsizetype number)
    {
        const FontRequest &lineFont = m_styles.forStyle(line.StyleName());
        MissingGlyphs missing{number, {}, {}};
        for (const FontRun &run : FontRuns::ofLine(line.SubtitleString(), lineFont, m_styles)) {
            UsedFont &used = usedFont(run);
            // Events arrive in ascending order, so a look at the last number is enough: two runs
            // of one font in event 3 add 3 once.
            if (used.lines.isEmpty() || used.lines.last() != number)
                used.lines.append(number);
            const int face = used.match.face;
            UsedFace *usedFace = face >= 0 ? &faceEntry(face) : nullptr;
            if (usedFace) {
                usedFace->vertical |= run.font.vertical;
                // Starts true and turns false for good at the first run whose font this face
                // serves by name. The exporter leaves out faces where it is still true.
                usedFace->substituteOnly &= used.match.kind == FontMatchKind::Substitute;
            }
            for (char32_t c : run.text.toUcs4()) {
                // With no face (-1) the catalog is not asked and the whole run counts as missing;
                // usedFace is null in just that case.
                if (face >= 0 && m_catalog.hasCharacter(face, c)) {
                    usedFace->characters.insert(c);
                    continue;
                }
                if (missing.characters.isEmpty())
                    missing.font = run.font;
                if (!missing.characters.contains(c))
                    missing.characters.append(c);
            }
        }
        if (!missing.characters.isEmpty())
            m_result.missing.append(missing);
    }

    FontCheck take() { return std::move(m_result); }

private:
    // The first character of a font's first run picks the fallback for the whole script. The
    // reference returned points into a list that a later call may grow, so use it only until then.
    UsedFont &usedFont(const FontRun &run)
    {
        const auto found = m_fontIndex.constFind(run.font);
        if (found != m_fontIndex.cend())
            return m_result.fonts[found.value()];
        const QList<uint> characters = run.text.toUcs4();
        const char32_t first = characters.isEmpty() ? 0 : characters.first();
        // The size before the append is the index the new entry will get, so this line must stay
        // ahead of it.
        m_fontIndex.insert(run.font, m_result.fonts.size());
        m_result.fonts.append(UsedFont{run.font, m_catalog.find(run.font, first), {}});
        return m_result.fonts.last();
    }

    UsedFace &faceEntry(int face)
    {
        const auto found = m_faceIndex.constFind(face);
        if (found != m_faceIndex.cend())
            return m_result.faces[found.value()];
        m_faceIndex.insert(face, m_result.faces.size());
        UsedFace used;
        used.face = face;
        m_result.faces.append(used);
        return m_result.faces.last();
    }

    const FontCatalog &m_catalog;
    StyleFonts m_styles;
    FontCheck m_result;
    QHash<FontRequest, qsizetype> m_fontIndex;
    QHash<int, qsizetype> m_faceIndex;
};

} // namespace

bool FontCheck::allFound() const
{
    // With no fonts at all this is true: a script that draws nothing lacks no font.
    return std::all_of(fonts.cbegin(), fonts.cend(), [](const UsedFont &font) {
        return font.match.kind == FontMatchKind::Exact ||
               font.match.kind == FontMatchKind::OtherStyle;
    });
}

bool FontCheck::anyFaceProblem() const
{
    return std::any_of(faces.cbegin(), faces.cend(),
                       [](const UsedFace &face) { return !face.problem.isEmpty(); });
}

namespace FontChecks {

void inspectFaces(FontCheck &check, const FontCatalog &catalog)
{
    for (UsedFace &used : check.faces) {
        const FontFace &face = catalog.face(used.face);
        const FaceInspection inspection =
            FaceInspections::inspectFile(face.file, face.index, used.characters);
        used.problem = inspection.error;
        used.fsType = inspection.fsType;
    }
}

FontCheck check(const SubtitleData &data, const FontCatalog &catalog)
{
    Checker checker(data, catalog);
    // Comment rows are skipped but still counted: if row 2 is a comment, the next event is number
    // 3.
    for (qsizetype i = 0; i < data.array.size(); ++i)
        if (!data.array.at(i).isComment())
            checker.checkLine(data.array.at(i), i + 1);
    return checker.take();
}

QString describeCharacter(char32_t character)
{
    // The upper-casing comes before the character is put in, so 'a' gives "U+0061 a", its own case
    // kept. Codes above FFFF simply take more than four digits.
    return QStringLiteral("U+%1 %2")
        .arg(uint(character), 4, 16, QLatin1Char('0'))
        .toUpper()
        .arg(QString::fromUcs4(&character, 1));
}

QString describeMatch(const FontMatch &match, const FontCatalog &catalog)
{
    QStringList faux;
    if (match.fauxBold)
        faux.append(QStringLiteral("仿粗体"));
    if (match.fauxItalic)
        faux.append(QStringLiteral("仿斜体"));
    // Only the other-style and substitute texts carry this note; an exact match is described
    // without it.
    const QString fauxNote =
        faux.isEmpty() ? QString() : QStringLiteral("（%1）").arg(faux.join(u'、'));
    switch (match.kind) {
    case FontMatchKind::Exact:
        return QStringLiteral("精确匹配");
    case FontMatchKind::OtherStyle:
        return QStringLiteral("其他字重或样式") + fauxNote;
    case FontMatchKind::Substitute:
        return QStringLiteral("未找到，由 %1 代替").arg(catalog.face(match.face).families.first()) +
               fauxNote;
    case FontMatchKind::None:
        break;
    }
    return QStringLiteral("未找到");
}

} // namespace FontChecks

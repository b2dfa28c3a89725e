/*
 * Reads and rewrites the [Fonts] section of a script as rows of text, and fills it with the fonts
 * a FontCheck found in use. Rows are grouped into attachments by position; decoding reads those
 * groups, and attaching replaces or adds them in a copy of the sections. embedUsedFonts drives the
 * whole path: it checks the prefix, has FontExports prepare the files, renames them if asked and
 * attaches them at the end, so a failure on the way returns the script's sections unchanged.
 */
#include "fontembedding.h"

#include "assfontattachment.h"
#include "fontrename.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString fontsSection = QStringLiteral("Fonts");
const QLatin1StringView fontnameKey("fontname:");

// Letter case is ignored, so "[fonts]" is taken as the same section.
bool isFontsSection(const KeptSection &section)
{
    return section.name().compare(fontsSection, Qt::CaseInsensitive) == 0;
}

// The attachment a row begins, or an empty name when it is a data row.
QString fontnameOf(const QString &row)
{
    const QStringView trimmed = QStringView(row).trimmed();
    if (!trimmed.startsWith(fontnameKey, Qt::CaseInsensitive))
        return {};
    // A key with nothing after it also gives an empty name, so attachmentsOf treats that row as
    // data.
    return trimmed.mid(fontnameKey.size()).trimmed().toString();
}

// The attachments of one [Fonts] section: each "fontname:" row with the rows after it.
struct Attachment
{
    QString name;
    qsizetype first = 0; // the "fontname:" row
    qsizetype end = 0;   // past its last data row
};

// Row 0 is the section header, so the search starts at 1. Blank rows between two attachments fall
// to the earlier one, but those after the last stay outside. With names in rows 1 and 4, data in 2
// and 5 and blanks in 3 and 6, the spans are 1 to 4 and 4 to 6, ends excluded.
QList<Attachment> attachmentsOf(const KeptSection &section)
{
    QList<Attachment> found;
    for (qsizetype row = 1; row < section.rows.size(); ++row) {
        const QString name = fontnameOf(section.rows.at(row));
        if (!name.isEmpty()) {
            if (!found.isEmpty())
                found.last().end = row;
            found.append({name, row, row + 1});
        } else if (!found.isEmpty() && !section.rows.at(row).trimmed().isEmpty()) {
            found.last().end = row + 1;
        }
    }
    return found;
}

} // namespace

namespace FontEmbedding {

QList<AttachedFont> attached(const QList<KeptSection> &sections, QStringList *problems)
{
    QList<AttachedFont> fonts;
    for (const KeptSection &section : sections) {
        if (!isFontsSection(section))
            continue;
        for (const Attachment &attachment : attachmentsOf(section)) {
            // Passes on the data rows without the "fontname:" row: a span from 4 to 6 gives the
            // one row 5.
            const std::optional<QByteArray> bytes = AssFontAttachment::decode(
                section.rows.mid(attachment.first + 1, attachment.end - attachment.first - 1));
            // Data that decodes to no bytes counts as a failure too.
            if (bytes && !bytes->isEmpty())
                fonts.append({attachment.name, *bytes});
            else if (problems)
                problems->append(
                    QStringLiteral("[Fonts] 中的字体 %1 无法解码").arg(attachment.name));
        }
    }
    return fonts;
}

// Works on a copy and changes the first [Fonts] section only. Names are compared exactly, letter
// case included.
QList<KeptSection> withAttached(const QList<KeptSection> &sections,
                                const QList<AttachedFont> &fonts)
{
    QList<KeptSection> out = sections;
    auto fontsAt = std::find_if(out.begin(), out.end(), isFontsSection);
    if (fontsAt == out.end()) {
        out.append(KeptSection{{QStringLiteral("[Fonts]")}});
        // Appending may move the list's storage, so the iterator is fetched again.
        fontsAt = out.end() - 1;
    }
    QStringList &rows = fontsAt->rows;
    for (const AttachedFont &font : fonts) {
        const QStringList encoded = AssFontAttachment::encode(font.name, font.bytes);
        // Found anew for each font, since the edits for the previous one shift the row numbers. It
        // also means that, of two fonts with one name in the list, the later replaces the earlier.
        const QList<Attachment> present = attachmentsOf(*fontsAt);
        const auto same = std::find_if(present.cbegin(), present.cend(),
                                       [&](const Attachment &a) { return a.name == font.name; });
        // The new rows take the place of the old, so the order of the attachments stays. The
        // offsets in present are a separate copy and remain usable while rows changes.
        if (same != present.cend()) {
            rows.remove(same->first, same->end - same->first);
            for (qsizetype i = 0; i < encoded.size(); ++i)
                rows.insert(same->first + i, encoded.at(i));
        } else {
            // New attachments go before the blank rows that end the section, which keeps the gap
            // to the next one. The limit of 1 protects the header: in a section of a header and
            // two blanks, end drops from 3 to 1.
            qsizetype end = rows.size();
            while (end > 1 && rows.at(end - 1).trimmed().isEmpty())
                --end;
            for (qsizetype i = 0; i < encoded.size(); ++i)
                rows.insert(end + i, encoded.at(i));
        }
    }
    return out;
}

// Takes the base name up to the last dot, so "My Font.v2.otf" becomes "My_Font.v2_0.otf". A name
// without a suffix gets "ttf".
QString attachmentName(const QString &fileName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]"));
    const QFileInfo info(fileName);
    QString base = info.completeBaseName();
    base.replace(unsafe, QStringLiteral("_"));
    if (base.isEmpty())
        base = QStringLiteral("font");
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("ttf") : info.suffix();
    return base + QStringLiteral("_0.") + suffix;
}

FontEmbed embedUsedFonts(const SubtitleData &data, const FontCheck &check,
                         const FontCatalog &catalog, bool wholeFiles, bool ignoreLicense,
                         const FontProgress &progress, const QString &prefix)
{
    // A prefix is ignored for whole files, and then it is not checked either.
    const bool renaming = !wholeFiles && !prefix.isEmpty();
    if (renaming && !FontRename::isValidPrefix(prefix)) {
        FontEmbed refused;
        refused.sections = data.keptSections;
        refused.report.error =
            QStringLiteral("前缀“%1”不能用作字体名称的开头：只能用英文字母、数字、- 和 _，"
                           "最多 20 个")
                .arg(prefix);
        return refused;
    }
    const PreparedFonts prepared =
        wholeFiles ? FontExports::prepareCopies(check, catalog, ignoreLicense, progress)
                   : FontExports::prepareSubsets(check, catalog, ignoreLicense, progress);
    // Starts with the sections as they were; they are replaced only after the last font is ready,
    // so the early returns below hand back the script's own rows.
    FontEmbed embed{prepared.report, data.keptSections, {}};
    if (!prepared.report.ok())
        return embed;
    QList<AttachedFont> fonts;
    for (const FontFile &file : prepared.files) {
        QByteArray bytes = file.bytes;
        if (renaming) {
            QString error;
            const std::optional<QByteArray> renamed = FontRename::withPrefix(bytes, prefix, &error);
            if (!renamed) {
                embed.report.error = QStringLiteral("%1：%2").arg(file.name, error);
                return embed;
            }
            bytes = *renamed;
        }
        fonts.append({attachmentName(file.name), bytes});
        embed.attachedNames.append(fonts.last().name);
    }
    // Substitutes are not exported, so their families must stay out of this set: a prefixed name
    // in the script would have no font behind it.
    if (renaming)
        for (const UsedFont &font : check.fonts)
            if (font.match.kind == FontMatchKind::Exact ||
                font.match.kind == FontMatchKind::OtherStyle)
                embed.renamedFamilies.insert(font.request.family);
    // With nothing to attach, the sections stay as they are and no empty [Fonts] section is made.
    if (!fonts.isEmpty())
        embed.sections = withAttached(data.keptSections, fonts);
    return embed;
}

} // namespace FontEmbedding

#pragma once

#include "fontexport.h"
#include "model/subtitledata.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// A font file attached to a script, as its [Fonts] section holds it.
struct AttachedFont
{
    QString name; // the attachment's file name: "NotoSansCJKsc-Regular_0.otf"
    QByteArray bytes;
};

// What embedding the fonts a script uses gave: the kept sections with them attached.
struct FontEmbed
{
    FontExport report;           // its error says why nothing was attached
    QList<KeptSection> sections; // the script's kept sections, [Fonts] with the fonts
    QStringList attachedNames;   // the attachments made or replaced
    // With a prefix: the families (as the script asks for them) the renamed subsets
    // serve, whose names in the script take the prefix too (ScriptFontNames).
    QSet<QString> renamedFamilies;
};

// Font files in a script's [Fonts] section: what is attached there, and the section
// with more attached. Only the [Fonts] section changes; every other kept section,
// and the rows already in [Fonts], stay as they were read.
namespace FontEmbedding {

// The fonts attached in the [Fonts] sections of |sections|, in their order. An
// attachment whose rows do not decode is left out, and named in |problems|.
QList<AttachedFont> attached(const QList<KeptSection> &sections, QStringList *problems = nullptr);

// |sections| with |fonts| attached: an attachment of the same name is replaced,
// the others are appended to the [Fonts] section, made (after the other kept
// sections) when the script has none.
QList<KeptSection> withAttached(const QList<KeptSection> &sections,
                                const QList<AttachedFont> &fonts);

// The attachment name of a font file named |fileName|: "name_0.ttf" for "name.ttf",
// as scripts name them; characters outside ASCII letters, digits, '-' and '.' become '_'.
QString attachmentName(const QString &fileName);

// The fonts the events of |data| use (as FontExports prepares them: subsets, or the
// whole files when |wholeFiles|) attached to its kept sections. Nothing is attached
// when one font cannot be, so the script is never left half done. A |prefix| (for
// subsets only) goes before the subsets' names (FontRename).
FontEmbed embedUsedFonts(const SubtitleData &data, const FontCheck &check,
                         const FontCatalog &catalog, bool wholeFiles, bool ignoreLicense,
                         const FontProgress &progress = {}, const QString &prefix = {});

} // namespace FontEmbedding

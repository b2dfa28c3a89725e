/*
 * Adds a prefix to chosen font names in a script's styles and override blocks. The family set is
 * lowered once, then both paths go through the same renaming step, which hands back unlisted names
 * unchanged. The input data is only read: results are a full copy of the styles plus the texts
 * that differ.
 */
#include "scriptfontnames.h"

namespace {

QString lowered(const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        if (c.unicode() < 128)
            c = c.toLower();
    return out;
}

// |name| (blanks and an '@' around it kept) with the prefix after the '@', when its
// family is among |families|.
QString renamed(QStringView name, const QSet<QString> &families, const QString &prefix)
{
    // Only the bounds move past the blanks; the result is cut from the untouched name, so "
    // @Arial" with prefix "X_" becomes " @X_Arial".
    qsizetype start = 0;
    while (start < name.size() && name.at(start).isSpace())
        ++start;
    qsizetype end = name.size();
    while (end > start && name.at(end - 1).isSpace())
        --end;
    const bool vertical = start < end && name.at(start) == u'@';
    const qsizetype familyAt = vertical ? start + 1 : start;
    const QString family = name.mid(familyAt, end - familyAt).toString();
    if (family.isEmpty() || !families.contains(lowered(family)))
        return name.toString();
    return name.left(familyAt).toString() + prefix + name.mid(familyAt).toString();
}

} // namespace

namespace ScriptFontNames {

QString textWithPrefix(const QString &text, const QSet<QString> &loweredFamilies,
                       const QString &prefix)
{
    QString out;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'}', open);
        // A brace that is never closed starts no block: the rest is copied as it stands.
        if (close < 0)
            break;
        out += QStringView(text).mid(at, open - at);
        // The block leaves out its closing brace, so a name that runs to the block's end does not
        // take it in. In "{\fnArial\b1}" the name spans 4 to 9, and "\b1" follows unchanged.
        const QStringView block = QStringView(text).mid(open, close - open);
        qsizetype from = 0;
        for (qsizetype tag = block.indexOf(u"\\fn"); tag >= 0; tag = block.indexOf(u"\\fn", from)) {
            const qsizetype nameAt = tag + 3;
            qsizetype nameEnd = block.indexOf(u'\\', nameAt);
            if (nameEnd < 0)
                nameEnd = block.size();
            out += block.mid(from, nameAt - from);
            out += renamed(block.mid(nameAt, nameEnd - nameAt), loweredFamilies, prefix);
            from = nameEnd;
        }
        out += block.mid(from);
        // The closing brace has not been written yet; it goes out with the next plain stretch or
        // the tail.
        at = close;
    }
    out += QStringView(text).mid(at);
    return out;
}

RenamedScriptFonts withPrefix(const SubtitleData &data, const QSet<QString> &families,
                              const QString &prefix)
{
    QSet<QString> loweredFamilies;
    for (const QString &family : families)
        loweredFamilies.insert(lowered(family));
    RenamedScriptFonts result{data.arraStyle, {}};
    for (StyleEntry &style : result.styles) {
        // The value begins with the comma before Fontname.
        const qsizetype end = style.value.indexOf(u',', 1);
        // For ",Arial,20" this is 6, so the name is the five characters after the first comma;
        // without a second comma it runs to the end.
        const qsizetype nameEnd = end < 0 ? style.value.size() : end;
        style.value =
            style.value.left(1) +
            renamed(QStringView(style.value).mid(1, nameEnd - 1), loweredFamilies, prefix) +
            style.value.mid(nameEnd);
    }
    for (qsizetype row = 0; row < data.array.size(); ++row) {
        const QString &text = data.array.at(row).SubtitleString();
        if (!text.contains(u"\\fn"))
            continue;
        QString changed = textWithPrefix(text, loweredFamilies, prefix);
        // The row index is stored because unchanged lines are left out, so positions in the list
        // don't match rows.
        if (changed != text)
            result.texts.append({int(row), std::move(changed)});
    }
    return result;
}

} // namespace ScriptFontNames

/*
 * Turns style rows written under other columns into the standard column order. A Format row is
 * split by formatColumns, or ssaColumns stands in for it, and standardStyle then looks up each
 * standard column by name in that list. Values the row lacks are filled in, and SSA colours and
 * alignments are converted on the way. The resulting value is one string that starts with a comma,
 * so that a writer can put it straight after the style's name.
 */
#include "assstylerows.h"

#include "textscan.h"

using namespace Qt::StringLiterals;

namespace AssStyleRows {
namespace {

// Blanks inside a name go too, so "Primary Colour" matches "PrimaryColour".
QString withoutBlanks(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (!TextScan::isWhiteSpace(c.unicode()))
            out.append(c);
    }
    return out;
}

// A missing value is what a player takes for it.
QString missingValue(const QString &column)
{
    // These comparisons heed letter case, which works because standardStyle passes names from
    // standardColumns.
    if (column == u"Fontname")
        return QStringLiteral("Arial");
    if (column == u"ScaleX" || column == u"ScaleY")
        return QStringLiteral("100");
    return QStringLiteral("0");
}

// SSA's alignment numbers count 1-3 bottom, 5-7 top and 9-11 middle.
QString numpadAlignment(const QString &legacy)
{
    bool ok = false;
    const int number = legacy.toInt(&ok);
    // Text that is not a whole number is handed back unchanged.
    if (!ok)
        return legacy;
    // The top numbers gain 2 (5 becomes 7) and the middle ones lose 5 (10 becomes 5). The bottom
    // numbers 1 to 3 are the same in both schemes, so they take the default with any unknown
    // number.
    switch (number) {
    case 5:
        return QStringLiteral("7");
    case 6:
        return QStringLiteral("8");
    case 7:
        return QStringLiteral("9");
    case 9:
        return QStringLiteral("4");
    case 10:
        return QStringLiteral("5");
    case 11:
        return QStringLiteral("6");
    default:
        return legacy;
    }
}

// The first match in any letter case wins; -1 means there is none.
qsizetype columnIndex(const QStringList &columns, QStringView name)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (QStringView(columns.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QStringList formatColumns(QStringView columns)
{
    // Empty names are kept, because a name's index must equal its field's index in the rows: in
    // "Name,,Bold", Bold stays at 2.
    QStringList names;
    for (const QStringView name : columns.split(u','))
        names.append(withoutBlanks(name));
    return names;
}

// Name must stay first, since standardStyle starts its loop after it, and the order must match the
// Format row that appendHeader writes.
const QStringList &standardColumns()
{
    static const QStringList columns = {u"Name"_s,
                                        u"Fontname"_s,
                                        u"Fontsize"_s,
                                        u"PrimaryColour"_s,
                                        u"SecondaryColour"_s,
                                        u"OutlineColour"_s,
                                        u"BackColour"_s,
                                        u"Bold"_s,
                                        u"Italic"_s,
                                        u"Underline"_s,
                                        u"StrikeOut"_s,
                                        u"ScaleX"_s,
                                        u"ScaleY"_s,
                                        u"Spacing"_s,
                                        u"Angle"_s,
                                        u"BorderStyle"_s,
                                        u"Outline"_s,
                                        u"Shadow"_s,
                                        u"Alignment"_s,
                                        u"MarginL"_s,
                                        u"MarginR"_s,
                                        u"MarginV"_s,
                                        u"Encoding"_s};
    return columns;
}

// AlphaLevel has no standard counterpart and is dropped from the result, but it must be listed
// here or Encoding would be read from the wrong field.
const QStringList &ssaColumns()
{
    static const QStringList columns = {u"Name"_s,
                                        u"Fontname"_s,
                                        u"Fontsize"_s,
                                        u"PrimaryColour"_s,
                                        u"SecondaryColour"_s,
                                        u"TertiaryColour"_s,
                                        u"BackColour"_s,
                                        u"Bold"_s,
                                        u"Italic"_s,
                                        u"BorderStyle"_s,
                                        u"Outline"_s,
                                        u"Shadow"_s,
                                        u"Alignment"_s,
                                        u"MarginL"_s,
                                        u"MarginR"_s,
                                        u"MarginV"_s,
                                        u"AlphaLevel"_s,
                                        u"Encoding"_s};
    return columns;
}

bool areStandard(const QStringList &columns)
{
    const QStringList &standard = standardColumns();
    // Equal sizes keep standard.at(i) in range below.
    if (columns.size() != standard.size())
        return false;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(standard.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

std::optional<StyleEntry> standardStyle(QStringView fields, const QStringList &columns, bool ssa)
{
    QList<QStringView> values;
    qsizetype from = 0;
    // Splits at one comma fewer than there are columns, so the last column takes the rest of the
    // row: with three columns, "A,B,C,D" gives "A", "B" and "C,D". A short row ends the loop
    // early.
    while (values.size() + 1 < columns.size()) {
        const qsizetype comma = fields.indexOf(u',', from);
        if (comma < 0)
            break;
        values.append(fields.mid(from, comma - from));
        from = comma + 1;
    }
    values.append(fields.mid(from));

    // Nothing means that the format lacks the column or the row ended before it. A field that is
    // there but empty gives an empty string, which is kept and gets no default.
    const auto valueOf = [&](QStringView column) -> std::optional<QString> {
        const qsizetype at = columnIndex(columns, column);
        if (at < 0 || at >= values.size())
            return std::nullopt;
        return TextScan::trimmed(values.at(at)).toString();
    };
    const std::optional<QString> name = valueOf(u"Name");
    if (!name || name->isEmpty())
        return std::nullopt;

    StyleEntry style;
    // Trimmed again because a removed star can leave a blank at either end.
    style.key = TextScan::trimmed(QString(*name).remove(u'*')).toString();
    const QStringList &standard = standardColumns();
    for (qsizetype i = 1; i < standard.size(); ++i) {
        const QString &column = standard.at(i);
        std::optional<QString> value = valueOf(column);
        // TertiaryColour is used only when OutlineColour itself gave nothing.
        if (!value && ssa && column == u"OutlineColour")
            value = valueOf(u"TertiaryColour");
        if (value && ssa && column == u"Alignment")
            value = numpadAlignment(*value);
        // The comma comes before each value, the first included. Under the columns Name and Bold,
        // "Top, 1" gives the key "Top" and a value that begins ",Arial,0,".
        style.value += u',';
        style.value += value ? *value : missingValue(column);
    }
    return style;
}

} // namespace AssStyleRows

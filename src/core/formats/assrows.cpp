/*
 * Classifies and picks apart single rows of an ASS script, holding no state between calls. A
 * bracketed row goes through isHeading and then sectionOf, and holdsEncodedRows tells a caller
 * when isHeading needs its stricter test. A section's Format row becomes an EventLayout, which
 * maps column to field index for the event rows that follow. Matching ignores letter case, apart
 * from the exact prefix that hasRowPrefix also looks for.
 */
#include "assrows.h"

#include "assstylerows.h"
#include "asstime.h"
#include "model/scriptinfo.h"
#include "textscan.h"

#include <algorithm>

namespace AssRows {

QString withoutStars(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c != u'*')
            out.append(c);
    }
    return out;
}

// Stars go first, since removing them can expose blanks: "* Main" becomes " Main" and then "Main".
// Blanks at the end stay.
QString styleName(QStringView field)
{
    QString name = withoutStars(field);
    qsizetype blanks = 0;
    while (blanks < name.size() && TextScan::isWhiteSpace(name.at(blanks).unicode()))
        ++blanks;
    return blanks ? name.mid(blanks) : name;
}

QString getSubTitle(QStringView row, QLatin1StringView key)
{
    if (!row.startsWith(key, Qt::CaseInsensitive))
        return QStringLiteral("");
    return TextScan::toText(TextScan::trimmed(row.mid(key.size())));
}

bool hasRowPrefix(QStringView trimmedRow, QLatin1StringView prefix)
{
    if (trimmedRow.startsWith(prefix))
        return true;
    // The exact prefix may stand later in the row: "dialogue: 0,Dialogue: x" passes, while
    // "dialogue: 0,x" does not.
    return trimmedRow.startsWith(prefix, Qt::CaseInsensitive) && trimmedRow.contains(prefix);
}

qint64 leadingCount(QStringView field)
{
    if (field.size() == 1 && AssTime::isAsciiDigit(field.front())) // the usual "0"
        return field.front().unicode() - u'0';
    // Only the digits at the start count: " +12abc" gives 12, and "-5" stops at the minus sign
    // with 0.
    field = TextScan::trimmed(field);
    if (!field.isEmpty() && field.front() == u'+')
        field = field.mid(1);
    qint64 value = 0;
    for (const QChar c : field) {
        if (!AssTime::isAsciiDigit(c))
            break;
        // The cap of 1073741824 is applied at each digit, so a long run of digits can't overflow
        // and the result fits an int.
        value = qMin<qint64>(value * 10 + (c.unicode() - u'0'), 1 << 30);
    }
    return value;
}

EventLayout EventLayout::fromFormat(QStringView columns)
{
    static const std::array<QLatin1StringView, eventColumnCount> names = {
        QLatin1StringView("Layer"),   QLatin1StringView("Start"),   QLatin1StringView("End"),
        QLatin1StringView("Style"),   QLatin1StringView("Name"),    QLatin1StringView("MarginL"),
        QLatin1StringView("MarginR"), QLatin1StringView("MarginV"), QLatin1StringView("Effect"),
        QLatin1StringView("Text")};
    EventLayout layout;
    // The default positions 0 to 9 must be cleared first, or a column absent from the Format row
    // would seem present. "Start, End, Text" gives positions 0, 1 and 2, and -1 for the rest.
    layout.position.fill(-1);
    const QStringList fields = AssStyleRows::formatColumns(columns);
    layout.fieldCount = int(qMin<qsizetype>(fields.size(), 1024));
    for (int i = 0; i < layout.fieldCount; ++i) {
        QStringView name = fields.at(i);
        if (name.compare(QLatin1StringView("Actor"), Qt::CaseInsensitive) == 0)
            name = u"Name";
        for (int c = 0; c < eventColumnCount; ++c) {
            // The first of two columns with the same name wins; "Actor" and "Name" count as the
            // same.
            if (layout.position[size_t(c)] < 0 &&
                name.compare(names[size_t(c)], Qt::CaseInsensitive) == 0)
                layout.position[size_t(c)] = i;
        }
    }
    return layout;
}

bool isHeading(QStringView trimmedRow, bool amidEncodedRows)
{
    if (trimmedRow.size() < 2 || trimmedRow.front() != u'[' || trimmedRow.back() != u']')
        return false;
    if (!amidEncodedRows)
        return true;
    return std::any_of(trimmedRow.begin(), trimmedRow.end(),
                       [](QChar c) { return c.unicode() < 33 || c.unicode() > 96; });
}

bool holdsEncodedRows(QStringView heading)
{
    return heading.compare(QLatin1StringView("[Fonts]"), Qt::CaseInsensitive) == 0 ||
           heading.compare(QLatin1StringView("[Graphics]"), Qt::CaseInsensitive) == 0;
}

// The brackets and inner blanks must match as written here, so "[ Events ]" is Kept. None is not
// returned.
Section sectionOf(QStringView heading)
{
    if (heading.compare(QLatin1StringView("[Script Info]"), Qt::CaseInsensitive) == 0)
        return Section::ScriptInfo;
    if (heading.compare(QLatin1StringView("[V4+ Styles]"), Qt::CaseInsensitive) == 0)
        return Section::Styles;
    if (heading.compare(QLatin1StringView("[V4 Styles]"), Qt::CaseInsensitive) == 0)
        return Section::SsaStyles;
    if (heading.compare(QLatin1StringView("[Events]"), Qt::CaseInsensitive) == 0)
        return Section::Events;
    return Section::Kept;
}

bool isOwnScriptInfoKey(QStringView key)
{
    static const std::array<QLatin1StringView, 6> own = {
        QLatin1StringView("ScriptType"), QLatin1StringView("Timer"),   QLatin1StringView("Style"),
        QLatin1StringView("Dialogue"),   QLatin1StringView("Comment"), QLatin1StringView("Format")};
    for (const QLatin1StringView name : own) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const ScriptInfo::Key &header : ScriptInfo::keys()) {
        const QLatin1StringView rowKey(header.rowKey);
        // The row key's last character is left off, so |key| must come without it.
        if (key.compare(rowKey.chopped(1), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace AssRows

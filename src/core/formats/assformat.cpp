#include "assformat.h"

#include "assstylerows.h"
#include "hugepages.h"
#include "model/timecode.h"
#include "scaledborderdefault.h"
#include "textscan.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace AssFormat {
namespace {

// Hands out one shared QString per distinct text, so that a million rows with the
// style "Default" and an empty Effect hold two strings, not two million. A small
// open-addressing table looked up by view; once it is half full (a file with
// hundreds of distinct effects) further texts are simply copied.
class TextInterner
{
public:
    QString intern(QStringView text)
    {
        if (text.isEmpty())
            return m_empty;
        const size_t hash = qHash(text);
        size_t slot = hash & (slotCount - 1);
        for (;;) {
            Slot &entry = m_slots[slot];
            if (entry.text.isNull()) {
                QString copy = text.toString();
                if (m_used * 2 < slotCount) {
                    entry = {hash, copy};
                    ++m_used;
                }
                return copy;
            }
            if (entry.hash == hash && entry.text == text)
                return entry.text;
            slot = (slot + 1) & (slotCount - 1);
        }
    }

private:
    static constexpr size_t slotCount = 512;
    struct Slot
    {
        size_t hash = 0;
        QString text;
    };
    std::vector<Slot> m_slots = std::vector<Slot>(slotCount);
    size_t m_used = 0;
    const QString m_empty = QStringLiteral("");
};

// The comment row the writer puts first in [Script Info]; the reader leaves it out
// of the script's own comment rows.
constexpr QStringView ownCommentRow = u"; Quorvane 2012 with Miravel";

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

// The name of a Style row's name field: its stars removed, and the blanks they
// leave at its start, which the blank the writer puts after "Style:" would join.
QString styleName(QStringView field)
{
    QString name = withoutStars(field);
    qsizetype blanks = 0;
    while (blanks < name.size() && TextScan::isWhiteSpace(name.at(blanks).unicode()))
        ++blanks;
    return blanks ? name.mid(blanks) : name;
}

// getSubTitle: the rest of |row| after |key| when the row begins with it
// in any letter case, trimmed; otherwise "".
QString getSubTitle(QStringView row, QLatin1StringView key)
{
    if (!row.startsWith(key, Qt::CaseInsensitive))
        return QStringLiteral("");
    return TextScan::toText(TextScan::trimmed(row.mid(key.size())));
}

// "Style:" or "Dialogue:": the trimmed row holds the prefix with exact letter case
// and begins with it in any letter case.
bool hasRowPrefix(QStringView trimmedRow, QLatin1StringView prefix)
{
    if (trimmedRow.startsWith(prefix))
        return true;
    return trimmedRow.startsWith(prefix, Qt::CaseInsensitive) && trimmedRow.contains(prefix);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits at |i| (at least |least|, at most |most|): their count, 0 when out of bounds.
int digitRun(QStringView text, qsizetype i, int least, int most)
{
    int n = 0;
    while (n < most && i + n < text.size() && isAsciiDigit(text[i + n]))
        ++n;
    return n >= least ? n : 0;
}

// The time as nearly every script writes it, "0:00:00.00" or "00:00:00.00", as a
// TimeCode into |out|; false for any other field.
bool putUsualAssTime(QStringView field, char16_t *out)
{
    const qsizetype hourDigits = field.size() - 9;
    if (hourDigits != 1 && hourDigits != 2)
        return false;
    const auto digit = [](char16_t d) { return d >= u'0' && d <= u'9'; };
    const char16_t *h = field.utf16();
    const char16_t *c = h + hourDigits - 1; // c[1] is the colon after the hours
    if (!(digit(h[0]) && digit(c[0]) && c[1] == u':' && digit(c[2]) && digit(c[3]) &&
          c[4] == u':' && digit(c[5]) && digit(c[6]) && c[7] == u'.' && digit(c[8]) && digit(c[9])))
        return false;
    const char16_t time[12] = {hourDigits == 2 ? h[0] : u'0',
                               c[0],
                               u':',
                               c[2],
                               c[3],
                               u':',
                               c[5],
                               c[6],
                               u',',
                               c[8],
                               c[9],
                               u'0'};
    std::copy(time, time + 12, out);
    return true;
}

// The TimeCode of an ASS Start or End field (see timeCodeFromAssTime) into |out|;
// false when the field is not a time.
bool timeCodeFrom(QStringView assTime, char16_t *out)
{
    if (putUsualAssTime(assTime, out))
        return true;
    QStringView time = TextScan::trimmed(assTime);
    static constexpr char16_t zero[12] = {u'0', u'0', u':', u'0', u'0', u':',
                                          u'0', u'0', u',', u'0', u'0', u'0'};
    std::copy(zero, zero + 12, out);
    const bool negative = !time.isEmpty() && time.front() == u'-';
    if (negative)
        time = time.mid(1);
    qsizetype i = 0;
    // Hours of any length; beyond two digits only their value counts.
    qsizetype hourDigits = 0;
    qint64 hours = 0;
    while (i + hourDigits < time.size() && isAsciiDigit(time[i + hourDigits])) {
        hours = qMin<qint64>(hours * 10 + (time[i + hourDigits].unicode() - u'0'), 1000);
        ++hourDigits;
    }
    if (!hourDigits || i + hourDigits >= time.size() || time[i + hourDigits] != u':')
        return false;
    i += hourDigits;
    // Minutes and seconds: one or two digits each, right-aligned in their pair.
    for (int part = 1; part < 3; ++part) {
        ++i; // the colon
        const int n = digitRun(time, i, 1, 2);
        if (!n)
            return false;
        for (int k = 0; k < n; ++k)
            out[part * 3 + 2 - n + k] = time[i + k].unicode();
        i += n;
        if (part == 1 && (i >= time.size() || time[i] != u':'))
            return false;
    }
    if (i < time.size()) {
        if (time[i] != u'.' && time[i] != u':')
            return false;
        ++i;
        const int n = digitRun(time, i, 0, 3);
        for (int k = 0; k < n; ++k) // fraction digits from the left: .5 is 500 ms
            out[9 + k] = time[i + k].unicode();
        i += n;
        if (i != time.size())
            return false;
    }
    if (negative) {
        std::copy(zero, zero + 12, out);
    } else if (hours >= 100) {
        static constexpr char16_t most[12] = {u'9', u'9', u':', u'5', u'9', u':',
                                              u'5', u'9', u',', u'9', u'9', u'9'};
        std::copy(most, most + 12, out);
    } else {
        out[0] = char16_t(u'0' + hours / 10);
        out[1] = char16_t(u'0' + hours % 10);
    }
    return true;
}

// The number a Layer or margin field begins with: 0 when none, negative as 0.
qint64 leadingCount(QStringView field)
{
    if (field.size() == 1 && isAsciiDigit(field.front())) // the usual "0"
        return field.front().unicode() - u'0';
    field = TextScan::trimmed(field);
    if (!field.isEmpty() && field.front() == u'+')
        field = field.mid(1);
    qint64 value = 0;
    for (const QChar c : field) {
        if (!isAsciiDigit(c))
            break;
        value = qMin<qint64>(value * 10 + (c.unicode() - u'0'), 1 << 30);
    }
    return value;
}

// The columns of an [Events] Format row that a line keeps.
enum class EventColumn { Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text };
constexpr int eventColumnCount = 10;

// Where each column sits in an event row, from its section's Format row.
struct EventLayout
{
    int fieldCount = eventColumnCount;
    std::array<int, eventColumnCount> position = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; // -1: none

    static EventLayout fromFormat(QStringView columns)
    {
        static const std::array<QLatin1StringView, eventColumnCount> names = {
            QLatin1StringView("Layer"),   QLatin1StringView("Start"),
            QLatin1StringView("End"),     QLatin1StringView("Style"),
            QLatin1StringView("Name"),    QLatin1StringView("MarginL"),
            QLatin1StringView("MarginR"), QLatin1StringView("MarginV"),
            QLatin1StringView("Effect"),  QLatin1StringView("Text")};
        EventLayout layout;
        layout.position.fill(-1);
        const QStringList fields = AssStyleRows::formatColumns(columns);
        layout.fieldCount = int(qMin<qsizetype>(fields.size(), 1024));
        for (int i = 0; i < layout.fieldCount; ++i) {
            QStringView name = fields.at(i);
            if (name.compare(QLatin1StringView("Actor"), Qt::CaseInsensitive) == 0)
                name = u"Name";
            for (int c = 0; c < eventColumnCount; ++c) {
                if (layout.position[size_t(c)] < 0 &&
                    name.compare(names[size_t(c)], Qt::CaseInsensitive) == 0)
                    layout.position[size_t(c)] = i;
            }
        }
        return layout;
    }
};

enum class Section { None, ScriptInfo, Styles, SsaStyles, Events, Kept };

// A heading row: "[Name]", whatever section it stands in. Only the rows of [Fonts]
// and [Graphics] are encoded data that may itself start with "[" and end with "]":
// there a bracketed row that follows another row of the section heads a section only
// when it holds a character the encoding never writes (a blank or a small letter).
// The writer puts an empty row before each section, so the sections it wrote are
// found again as they were read.
bool isHeading(QStringView trimmedRow, bool amidEncodedRows)
{
    if (trimmedRow.size() < 2 || trimmedRow.front() != u'[' || trimmedRow.back() != u']')
        return false;
    if (!amidEncodedRows)
        return true;
    return std::any_of(trimmedRow.begin(), trimmedRow.end(),
                       [](QChar c) { return c.unicode() < 33 || c.unicode() > 96; });
}

// Sections of encoded files, whose rows may look like headings.
bool holdsEncodedRows(QStringView heading)
{
    return heading.compare(QLatin1StringView("[Fonts]"), Qt::CaseInsensitive) == 0 ||
           heading.compare(QLatin1StringView("[Graphics]"), Qt::CaseInsensitive) == 0;
}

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

// Keys of [Script Info] rows that the writer writes itself or that are no header.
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
        if (key.compare(rowKey.chopped(1), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Reads rows: the header values, Style rows and kept rows into |header|, Dialogue
// and Comment rows into |lines|; either may be left out, for a reader that takes the
// header and the lines apart.
class Reader
{
public:
    Reader(SubtitleData *header, LineList *lines, LineTexts texts = LineTexts::Copied)
        : m_header(header), m_lines(lines), m_borrowTexts(texts == LineTexts::Borrowed)
    {
    }

    void readRow(QStringView row, qsizetype rowNumber)
    {
        if (!m_lines && m_section == Section::Events && isEventRow(row))
            return;
        const QStringView trimmedRow = TextScan::trimmed(row);
        const bool afterEmptyRow = m_afterEmptyRow;
        m_afterEmptyRow = trimmedRow.isEmpty();
        if (trimmedRow.isEmpty()) {
            if (m_section == Section::Kept && m_header)
                keepRow(row);
            return;
        }
        if (m_header)
            m_scaledBorder.readRow(trimmedRow);
        const char16_t front = trimmedRow.front().unicode();
        if (front == u'[' && isHeading(trimmedRow, m_keptRowsEncoded && !afterEmptyRow)) {
            openSection(trimmedRow, row);
            return;
        }
        if (m_section == Section::Kept) {
            if (m_header)
                keepRow(row);
            return;
        }
        if (m_header && (m_section == Section::ScriptInfo || m_section == Section::None)) {
            // Rows before any heading count as [Script Info] rows for the header values.
            if (rowNumber < 20)
                readHeaderValues(trimmedRow);
            if (m_section == Section::ScriptInfo)
                readScriptInfoRow(row, trimmedRow);
        }
        // Only rows starting with a letter of "Style:", "Dialogue:", "Comment:" or
        // "Format:" (or some non-ASCII letter that folds to one) can be any of them.
        const char16_t first = front | 0x20;
        if (first != u's' && first != u'd' && first != u'c' && first != u'f' && front < 0x80)
            return;
        if (hasRowPrefix(trimmedRow, QLatin1StringView("Dialogue:"))) {
            if (m_lines && !readEvent(TextScan::trimmed(trimmedRow.mid(9)), false) && m_skipped)
                m_skipped->append(rowNumber + 1);
        } else if (hasRowPrefix(trimmedRow, QLatin1StringView("Comment:"))) {
            if (m_lines && !readEvent(TextScan::trimmed(trimmedRow.mid(8)), true) && m_skipped)
                m_skipped->append(rowNumber + 1);
        } else if (hasRowPrefix(trimmedRow, QLatin1StringView("Format:"))) {
            readFormat(TextScan::trimmed(trimmedRow.mid(7)));
        } else if (m_header && hasRowPrefix(trimmedRow, QLatin1StringView("Style:"))) {
            readStyle(TextScan::trimmed(trimmedRow.mid(6)));
        }
    }

    // After the last row: a kept section loses its trailing empty rows, and a script
    // without a ScaledBorderAndShadow row gets the value libass renders it with.
    void finish()
    {
        closeKeptSection();
        if (m_header && !(m_headerValuesFound & scaledBorderBit()) && m_scaledBorder.isScaled())
            m_header->scriptInfo.scriptInfoShaow = QStringLiteral("yes");
    }

    // Where Dialogue rows go from now on.
    void setLines(LineList *lines) { m_lines = lines; }
    // Where the numbers (from 1) of the Dialogue rows that cannot be read go.
    void setSkippedRows(QList<qsizetype> *skipped) { m_skipped = skipped; }

private:
    static quint32 scaledBorderBit()
    {
        const auto &keys = ScriptInfo::keys();
        for (size_t k = 0; k < keys.size(); ++k) {
            if (keys[k].field == &ScriptInfo::scriptInfoShaow)
                return 1u << k;
        }
        return 0;
    }

    // A Dialogue or Comment row, to be passed over when only the header is read.
    static bool isEventRow(QStringView row)
    {
        if (row.isEmpty())
            return false;
        const char16_t first = row.front().unicode() | 0x20;
        return first == u'd' || first == u'c';
    }

    // A row of the first twenty sets a value when it begins with the value's key (in
    // any letter case) and holds the key in its exact case.
    void readHeaderValues(QStringView trimmedRow)
    {
        const auto &keys = ScriptInfo::keys();
        for (size_t k = 0; k < keys.size(); ++k) {
            const QLatin1StringView rowKey(keys[k].rowKey);
            if (trimmedRow.startsWith(rowKey, Qt::CaseInsensitive) && trimmedRow.contains(rowKey)) {
                m_header->scriptInfo.*keys[k].field = getSubTitle(trimmedRow, rowKey);
                m_headerValuesFound |= 1u << k;
            }
        }
    }

    void openSection(QStringView heading, QStringView row)
    {
        closeKeptSection();
        m_section = sectionOf(heading);
        m_keptRowsEncoded = holdsEncodedRows(heading);
        m_styleColumns.reset();
        if (m_section == Section::Kept && m_header) {
            m_header->keptSections.append(KeptSection());
            keepRow(row);
        }
    }

    // Kept sections may be as large as the script ([Fonts]): a borrowing reader lets
    // their rows refer to the text.
    void keepRow(QStringView row)
    {
        m_header->keptSections.back().rows.append(m_borrowTexts ? TextScan::borrowedTextOf(row)
                                                                : row.toString());
    }

    void closeKeptSection()
    {
        if (m_section != Section::Kept || !m_header)
            return;
        QStringList &rows = m_header->keptSections.back().rows;
        while (rows.size() > 1 && TextScan::trimmed(rows.back()).isEmpty())
            rows.removeLast();
    }

    // A header value beyond the first twenty rows, when those rows lack it; and the
    // comment rows and other "Key: value" rows, to be written back.
    void readScriptInfoRow(QStringView row, QStringView trimmedRow)
    {
        if (trimmedRow.front() == u';') {
            if (trimmedRow != ownCommentRow)
                m_header->scriptInfo.commentRows.append(row.toString());
            return;
        }
        const auto &keys = ScriptInfo::keys();
        for (size_t k = 0; k < keys.size(); ++k) {
            const QLatin1StringView rowKey(keys[k].rowKey);
            if (!(m_headerValuesFound & (1u << k)) && trimmedRow.startsWith(rowKey)) {
                m_header->scriptInfo.*keys[k].field = getSubTitle(trimmedRow, rowKey);
                m_headerValuesFound |= 1u << k;
            }
        }
        const qsizetype colon = trimmedRow.indexOf(u':');
        if (colon <= 0)
            return;
        const QStringView key = TextScan::trimmed(trimmedRow.left(colon));
        if (key.isEmpty() || isOwnScriptInfoKey(key))
            return;
        m_header->scriptInfo.otherRows.append(
            {key.toString(), TextScan::toText(TextScan::trimmed(trimmedRow.mid(colon + 1)))});
    }

    void readFormat(QStringView columns)
    {
        switch (m_section) {
        case Section::Events:
            m_events = EventLayout::fromFormat(columns);
            break;
        case Section::Styles:
        case Section::SsaStyles:
            m_styleColumns = AssStyleRows::formatColumns(columns);
            break;
        default:
            break;
        }
    }

    void readStyle(QStringView rest)
    {
        const bool ssa = m_section == Section::SsaStyles;
        if (ssa || (m_styleColumns && !AssStyleRows::areStandard(*m_styleColumns))) {
            const QStringList &columns =
                m_styleColumns ? *m_styleColumns : AssStyleRows::ssaColumns();
            if (std::optional<StyleEntry> style = AssStyleRows::standardStyle(rest, columns, ssa))
                m_header->arraStyle.append(std::move(*style));
            return;
        }
        const qsizetype comma = rest.indexOf(u',');
        const QStringView name = comma < 0 ? rest : rest.left(comma);
        const QStringView value = comma < 0 ? QStringView() : rest.mid(comma);
        if (value.size() < 3)
            return;
        m_header->arraStyle.append(StyleEntry{styleName(name), value.toString()});
    }

    // False when the row is not a line: too few fields, or a time that is not one.
    bool readEvent(QStringView rest, bool comment)
    {
        // The row splits at its first N - 1 commas for N columns, so the last
        // column (the text, usually) keeps its commas.
        const int fieldCount = m_events.fieldCount;
        if (m_fieldStarts.size() < size_t(fieldCount) + 1)
            m_fieldStarts.resize(size_t(fieldCount) + 1);
        qsizetype *const starts = m_fieldStarts.data();
        const char16_t *const chars = rest.utf16();
        const qsizetype size = rest.size();
        int found = 1;
        starts[0] = 0;
        for (qsizetype i = 0; i < size && found < fieldCount; ++i) {
            if (chars[i] == u',')
                starts[found++] = i + 1;
        }
        if (found < fieldCount)
            return false;
        starts[fieldCount] = size + 1;
        std::array<QStringView, eventColumnCount> fields;
        for (size_t c = 0; c < fields.size(); ++c) {
            if (const int at = m_events.position[c]; at >= 0)
                fields[c] = QStringView(chars + starts[at], chars + starts[at + 1] - 1);
        }
        const auto has = [&](EventColumn column) { return m_events.position[size_t(column)] >= 0; };
        const auto field = [&](EventColumn column) { return fields[size_t(column)]; };
        char16_t fromTime[12], toTime[12];
        if (!timeCodeFrom(has(EventColumn::Start) ? field(EventColumn::Start) : u"0:00:00.00",
                          fromTime) ||
            !timeCodeFrom(has(EventColumn::End) ? field(EventColumn::End) : u"0:00:00.00", toTime))
            return false;

        SubtitleModel &line = m_lines->emplaceBack(); // made in place
        line.setFromTime(QStringView(fromTime, 12));
        line.setToTime(QStringView(toTime, 12));
        line.setSubtitleString(textFromAss(TextScan::trimmed(field(EventColumn::Text))));
        line.setStyleName(has(EventColumn::Style) ? internStyle(field(EventColumn::Style))
                                                  : m_defaultStyle);
        line.setCurrentScroll(internEffect(field(EventColumn::Effect)));
        line.setLayer(leadingCount(field(EventColumn::Layer)));
        const QStringView actor = field(EventColumn::Name);
        if (!actor.isEmpty())
            line.setActor(internActor(actor));
        line.setMarginL(leadingCount(field(EventColumn::MarginL)));
        line.setMarginR(leadingCount(field(EventColumn::MarginR)));
        line.setMarginV(leadingCount(field(EventColumn::MarginV)));
        line.setComment(comment);
        return true;
    }

    // Rows mostly repeat the style and effect of the row before: compare with that
    // first, hash only when it differs.
    const QString &internStyle(QStringView style)
    {
        if (m_lastStyle.isNull() || style != m_lastStyleField) {
            m_lastStyleField = style.toString();
            m_lastStyle =
                m_strings.intern(style.contains(u'*') ? QStringView(withoutStars(style)) : style);
        }
        return m_lastStyle;
    }

    const QString &internEffect(QStringView effect)
    {
        if (effect != m_lastEffect || m_lastEffect.isNull())
            m_lastEffect = m_strings.intern(effect);
        return m_lastEffect;
    }

    // Lines of one actor share one name.
    const CompactName &internActor(QStringView actor)
    {
        if (actor != m_lastActorText) {
            m_lastActorText = actor.toString();
            auto known = m_actors.constFind(m_lastActorText);
            if (known == m_actors.cend()) {
                if (m_actors.size() > 4096)
                    m_actors.clear();
                known = m_actors.insert(m_lastActorText, CompactName(m_lastActorText));
            }
            m_lastActor = *known;
        }
        return m_lastActor;
    }

    // Every "\N" becomes CR LF.
    QString textFromAss(QStringView text) const
    {
        const char16_t *p = text.utf16();
        const char16_t *const end = p + text.size();
        const char16_t *at = TextScan::findPair(p, end, u'\\', u'N');
        if (at == end)
            return m_borrowTexts ? TextScan::borrowedTextOf(text) : TextScan::textOf(text);
        QString out(text.size(), Qt::Uninitialized); // "\N" and CR LF are equally long
        char16_t *o = reinterpret_cast<char16_t *>(out.data());
        do {
            o = TextScan::copyChars(o, p, at - p);
            *o++ = u'\r';
            *o++ = u'\n';
            p = at + 2;
            at = TextScan::findPair(p, end, u'\\', u'N');
        } while (at != end);
        TextScan::copyChars(o, p, end - p);
        return out;
    }

    SubtitleData *m_header;
    LineList *m_lines;
    QList<qsizetype> *m_skipped = nullptr;
    bool m_borrowTexts;
    Section m_section = Section::None;
    bool m_keptRowsEncoded = false; // in [Fonts] or [Graphics]
    bool m_afterEmptyRow = true;
    ScaledBorderDefault m_scaledBorder;
    quint32 m_headerValuesFound = 0; // a bit per ScriptInfo::keys() entry
    EventLayout m_events;
    std::vector<qsizetype> m_fieldStarts;
    std::optional<QStringList> m_styleColumns; // of the styles section's Format row
    TextInterner m_strings;
    QString m_lastStyleField; // the Style field as it stood, stars and all
    QString m_lastStyle;      // and what it gave
    QString m_lastEffect;
    QString m_lastActorText;
    CompactName m_lastActor;
    QHash<QString, CompactName> m_actors;
    const QString m_defaultStyle = QStringLiteral("Default");
};

// The ASS time of a TimeCode: at most 11 characters.
char16_t *putAssTime(char16_t *p, QStringView timeCode)
{
    if (timeCode.size() < 11) // not a TimeCode: characters 2 to 11 would not exist
        return putAssTime(p,
                          TimeCode::convertTimeToString(TimeCode::convertStringTosmTime(timeCode)));
    const char16_t *time = timeCode.utf16();
    const bool twoHourDigits =
        time[0] >= u'1' && time[0] <= u'9' && time[1] >= u'0' && time[1] <= u'9';
    const char16_t *from = twoHourDigits ? time : time + 1;
    for (const char16_t *c = from; c < time + 11; ++c)
        *p++ = *c == u',' ? u'.' : *c;
    return p;
}

// A margin as at least four digits.
char16_t *putMargin(char16_t *p, int margin)
{
    if (margin == 0)
        return TextScan::put(p, u"0000");
    for (int width = 1000; width > 1 && margin < width; width /= 10)
        *p++ = u'0';
    return TextScan::putNumber(p, quint64(margin));
}

// A field before the text, where a comma would end it: commas become semicolons,
// as effect parameters are written anyway.
char16_t *putField(char16_t *p, QStringView field)
{
    const char16_t *c = field.utf16();
    const char16_t *const end = c + field.size();
    for (; c < end; ++c)
        *p++ = *c == u',' ? u';' : *c;
    return p;
}

// Room needed for a text with every line break made "\N".
qsizetype assTextRoom(QStringView text)
{
    return 2 * text.size();
}

// Needs assTextRoom(text) characters of room at |p|.
char16_t *putFormatAssSub(char16_t *p, QStringView text)
{
    const char16_t *c = text.utf16();
    const char16_t *const end = c + text.size();
    for (;;) {
#if defined(__SSE2__)
        // Copy eight characters at a time while none is a line break. Storing all
        // eight before looking stays within the room: each character read has two
        // of room, and a break found is written over at once.
        while (end - c >= 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(c));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p), chars);
            const int at = TextScan::lineBreakMask(chars);
            if (at) {
                const int n = __builtin_ctz(unsigned(at)) / 2;
                c += n;
                p += n;
                break;
            }
            c += 8;
            p += 8;
        }
#endif
        while (c < end && !TextScan::isLineBreak(*c))
            *p++ = *c++;
        if (c == end)
            return p;
        *p++ = u'\\';
        *p++ = u'N';
        c += (c[0] == u'\r' && c + 1 < end && c[1] == u'\n') ? 2 : 1;
    }
}

// The rows of a text, one at a time; a CR LF pair is one line break (the header
// window counts lines).
class RowCursor
{
public:
    explicit RowCursor(QStringView text) : m_p(text.utf16()), m_end(m_p + text.size()) {}

    // Hands the next row to |reader|; false once every row was read.
    bool readNext(Reader &reader)
    {
        if (m_done)
            return false;
        const char16_t *rowEnd = TextScan::findLineBreak(m_p, m_end);
        reader.readRow(QStringView(m_p, rowEnd), m_rowNumber++);
        if (rowEnd == m_end)
            m_done = true;
        else
            m_p =
                rowEnd + ((rowEnd[0] == u'\r' && rowEnd + 1 < m_end && rowEnd[1] == u'\n') ? 2 : 1);
        return true;
    }

private:
    const char16_t *m_p;
    const char16_t *m_end;
    qsizetype m_rowNumber = 0;
    bool m_done = false;
};

} // namespace

void parseASS(QStringView text, SubtitleData &data, QList<qsizetype> *skippedRows)
{
    data.array.reserve(data.array.size() + text.size() / 40 + 1);
    adviseHugePages(data.array.constData() + data.array.size(),
                    size_t(data.array.capacity() - data.array.size()) * sizeof(SubtitleModel));
    Reader reader(&data, &data.array);
    reader.setSkippedRows(skippedRows);
    RowCursor rows(text);
    while (rows.readNext(reader)) {
    }
    reader.finish();
}

struct ScriptReader::Rows
{
    Rows(QStringView text, LineTexts texts) : cursor(text), reader(nullptr, nullptr, texts) {}
    RowCursor cursor;
    Reader reader;
};

ScriptReader::ScriptReader(QStringView text, LineTexts texts)
    : m_text(text), m_texts(texts), m_rows(std::make_unique<Rows>(text, texts))
{
}

ScriptReader::~ScriptReader() = default;

void ScriptReader::readHeader(SubtitleData &header)
{
    Reader reader(&header, nullptr, m_texts);
    RowCursor rows(m_text);
    while (rows.readNext(reader)) {
    }
    reader.finish();
}

qsizetype ScriptReader::readDialogues(LineList &array, qsizetype maxLines)
{
    const qsizetype before = array.size();
    m_rows->reader.setLines(&array);
    m_rows->reader.setSkippedRows(&m_skippedRows);
    while (array.size() - before < maxLines && m_rows->cursor.readNext(m_rows->reader)) {
    }
    m_rows->reader.setLines(nullptr);
    return array.size() - before;
}

QString timeCodeFromAssTime(QStringView assTime)
{
    char16_t out[12];
    if (!timeCodeFrom(assTime, out))
        return {};
    return QStringView(out, 12).toString();
}

QString assTimeFromTimeCode(QStringView timeCode)
{
    QString out;
    TextScan::TextSink sink(out);
    sink.commit(putAssTime(sink.room(11), timeCode));
    return out;
}

QString columnText(const QString &field)
{
    return field.contains(u',') ? QString(field).replace(u',', u';') : field;
}

QString getFormatAssSub(QStringView text)
{
    QString out;
    TextScan::TextSink sink(out);
    sink.commit(putFormatAssSub(sink.room(assTextRoom(text)), text));
    return out;
}

void appendHeader(QString &out, const SubtitleData &data)
{
    const ScriptInfo &info = data.scriptInfo;
    // "%@" with the field's text; |fallback| when the field holds no value, and
    // also when it is empty if |emptyTakesFallback|.
    const auto row = [&out](const char16_t *key, const ScriptInfo::Field &field,
                            const char16_t *fallback, bool emptyTakesFallback = false) {
        out.append(key);
        if (field && !(emptyTakesFallback && field->isEmpty()))
            out.append(*field);
        else
            out.append(fallback);
        out.append(u"\r\n");
    };
    out.append(u"[Script Info]\r\n");
    out.append(ownCommentRow);
    out.append(u"\r\n");
    for (const QString &comment : info.commentRows) {
        if (comment != ownCommentRow) {
            out.append(comment);
            out.append(u"\r\n");
        }
    }
    row(u"Title: ", info.scriptInfoTitle, u"Miravel");
    row(u"Original Script: ", info.scriptInfoScript, u"");
    row(u"Original Translation: ", info.scriptInfoTranslation, u"");
    row(u"Original Timing: ", info.scriptInfoTime, u"");
    row(u"Original Editing: ", info.scriptInfoEdit, u"Miravel");
    row(u"Script Updated By: ", info.scriptInfoUpdate, u"Miravel");
    row(u"Update Details: ", info.scriptInfoDetail, u"");
    out.append(u"ScriptType: v4.00+\r\n");
    row(u"Collisions: ", info.scriptInfoCollisions, u"Normal");
    row(u"PlayResX: ", info.scriptInfoX, u"");
    row(u"PlayResY: ", info.scriptInfoY, u"");
    out.append(u"Timer: 100.0000\r\n");
    row(u"Synch Point: ", info.scriptInfoSynch, u"");
    row(u"WrapStyle: ", info.scriptInfoWrap, u"0", true);
    row(u"ScaledBorderAndShadow: ", info.scriptInfoShaow, u"no", true);
    for (const ScriptInfoRow &other : info.otherRows) {
        out.append(other.key);
        out.append(u": ");
        out.append(other.value);
        out.append(u"\r\n");
    }
    out.append(u"\r\n");
    out.append(u"[V4+ Styles]\r\n");
    out.append(u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
               u"BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
               u"BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n");
    for (const StyleEntry &style : data.arraStyle) {
        out.append(u"Style: ");
        out.append(columnText(style.key));
        out.append(style.value);
        out.append(u"\r\n");
    }
    out.append(
        u"\r\n[Events]\r\n"
        u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n");
}

void appendDialogues(QString &out, const LineList &array, qsizetype from, qsizetype to)
{
    TextScan::TextSink sink(out);
    CompactText::Scratch fromScratch, toScratch;
    for (qsizetype n = from; n < to; ++n) {
        const SubtitleModel &line = array.at(n);
        const QStringView fromTime = line.fromTimeView(fromScratch);
        const QStringView toTime = line.toTimeView(toScratch);
        const QString &style = line.StyleName();
        const QString &effect = line.CurrentScroll();
        const QString &text = line.SubtitleString();
        const QString actor = line.hasActor() ? line.actor() : QString();
        char16_t *p =
            sink.room(96 + style.size() + actor.size() + effect.size() + assTextRoom(text));
        p = line.isComment() ? TextScan::put(p, u"Comment: ") : TextScan::put(p, u"Dialogue: ");
        p = line.layer() == 0 ? TextScan::put(p, u"0")
                              : TextScan::putNumber(p, quint64(line.layer()));
        *p++ = u',';
        p = putAssTime(p, fromTime);
        *p++ = u',';
        p = putAssTime(p, toTime);
        *p++ = u',';
        p = putField(p, style);
        *p++ = u',';
        p = putField(p, actor);
        *p++ = u',';
        p = putMargin(p, line.marginL());
        *p++ = u',';
        p = putMargin(p, line.marginR());
        *p++ = u',';
        p = putMargin(p, line.marginV());
        *p++ = u',';
        p = putField(p, effect);
        *p++ = u',';
        p = putFormatAssSub(p, text);
        p = TextScan::put(p, u"\r\n");
        sink.commit(p);
    }
}

void appendKeptSections(QString &out, const SubtitleData &data)
{
    KeptRowPosition position;
    appendKeptSections(out, data, position, std::numeric_limits<qsizetype>::max());
}

bool appendKeptSections(QString &out, const SubtitleData &data, KeptRowPosition &position,
                        qsizetype atLeast)
{
    const qsizetype until = out.size() > std::numeric_limits<qsizetype>::max() - atLeast
                                ? std::numeric_limits<qsizetype>::max()
                                : out.size() + atLeast;
    const QList<KeptSection> &sections = data.keptSections;
    for (; position.section < sections.size(); ++position.section, position.row = -1) {
        const QStringList &rows = sections.at(position.section).rows;
        if (position.row < 0) { // the empty row before each section
            out.append(u"\r\n");
            position.row = 0;
        }
        for (; position.row < rows.size(); ++position.row) {
            if (out.size() >= until)
                return true;
            out.append(rows.at(position.row));
            out.append(u"\r\n");
        }
    }
    return false;
}

qsizetype estimatedDialoguesSize(const LineList &array, qsizetype from, qsizetype to)
{
    qsizetype size = 0;
    for (qsizetype n = from; n < to; ++n) {
        const SubtitleModel &line = array.at(n);
        // The fixed part is at most 90 characters; line breaks in the text may grow it.
        size += line.SubtitleString().size() + line.StyleName().size() +
                line.CurrentScroll().size() + 96;
    }
    return size;
}

QString write(const SubtitleData &data)
{
    QString out;
    out.reserve(2048 + estimatedDialoguesSize(data.array, 0, data.array.size()));
    appendHeader(out, data);
    appendDialogues(out, data.array, 0, data.array.size());
    appendKeptSections(out, data);
    return out;
}

} // namespace AssFormat

#include "assformat.h"

#include "assrows.h"
#include "assstylerows.h"
#include "asstime.h"
#include "hugepages.h"
#include "scaledborderdefault.h"
#include "textinterner.h"
#include "textscan.h"

#include <QHash>

#include <array>
#include <optional>
#include <vector>

namespace AssFormat {
namespace {

using namespace AssRows;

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
        if (!AssTime::timeCodeFrom(
                has(EventColumn::Start) ? field(EventColumn::Start) : u"0:00:00.00", fromTime) ||
            !AssTime::timeCodeFrom(has(EventColumn::End) ? field(EventColumn::End) : u"0:00:00.00",
                                   toTime))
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
    const SharedText &internStyle(QStringView style)
    {
        if (m_lastStyleField.isNull() || style != m_lastStyleField) {
            m_lastStyleField = style.toString();
            m_lastStyle = SharedText(
                m_strings.intern(style.contains(u'*') ? QStringView(withoutStars(style)) : style));
        }
        return m_lastStyle;
    }

    const SharedText &internEffect(QStringView effect)
    {
        if (effect != m_lastEffectField || m_lastEffectField.isNull()) {
            m_lastEffectField = m_strings.intern(effect);
            m_lastEffect = SharedText(m_lastEffectField);
        }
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
    SharedText m_lastStyle;   // and what it gave
    QString m_lastEffectField;
    SharedText m_lastEffect;
    QString m_lastActorText;
    CompactName m_lastActor;
    QHash<QString, CompactName> m_actors;
    const SharedText m_defaultStyle{QStringLiteral("Default")};
};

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

} // namespace AssFormat

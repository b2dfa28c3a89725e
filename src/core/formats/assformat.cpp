#include "assformat.h"

#include "hugepages.h"
#include "model/timecode.h"
#include "textscan.h"

#include <algorithm>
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

// The TimeCode of an ASS Start or End field (see timeCodeFromAssTime) into |out|;
// false when the field is not a time.
bool timeCodeFrom(QStringView assTime, char16_t *out)
{
    const QStringView time = TextScan::trimmed(assTime);
    static constexpr char16_t zero[12] = {u'0', u'0', u':', u'0', u'0', u':',
                                          u'0', u'0', u',', u'0', u'0', u'0'};
    std::copy(zero, zero + 12, out);
    qsizetype i = 0;
    // Hours, minutes, seconds: one or two digits each, right-aligned in their pair.
    for (int part = 0; part < 3; ++part) {
        const int n = digitRun(time, i, 1, 2);
        if (!n)
            return false;
        for (int k = 0; k < n; ++k)
            out[part * 3 + 2 - n + k] = time[i + k].unicode();
        i += n;
        if (part < 2) {
            if (i >= time.size() || time[i] != u':')
                return false;
            ++i;
        }
    }
    if (i < time.size()) {
        if (time[i] != u'.')
            return false;
        ++i;
        const int n = digitRun(time, i, 0, 3);
        for (int k = 0; k < n; ++k) // fraction digits from the left: .5 is 500 ms
            out[9 + k] = time[i + k].unicode();
        i += n;
        if (i != time.size())
            return false;
    }
    return true;
}

// Reads rows: the header values, Style rows into |header|, Dialogue rows into |lines|;
// either may be left out, for a reader that takes the header and the lines apart.
class Reader
{
public:
    Reader(SubtitleData *header, LineList *lines, LineTexts texts = LineTexts::Copied)
        : m_header(header), m_lines(lines), m_borrowTexts(texts == LineTexts::Borrowed)
    {
    }

    void readRow(QStringView row, qsizetype rowNumber)
    {
        if (rowNumber < 20 && m_header)
            readHeaderValues(row);
        const QStringView trimmedRow = TextScan::trimmed(row);
        if (trimmedRow.isEmpty())
            return;
        // Only rows starting with a letter of "Style:" or "Dialogue:" (or some
        // non-ASCII letter that folds to one) can be either.
        const char16_t first = trimmedRow.front().unicode() | 0x20;
        if (first != u's' && first != u'd' && trimmedRow.front().unicode() < 0x80)
            return;
        if (hasRowPrefix(trimmedRow, QLatin1StringView("Dialogue:"))) {
            if (m_lines && !readDialogue(TextScan::trimmed(trimmedRow.mid(9))) && m_skipped)
                m_skipped->append(rowNumber + 1);
        } else if (m_header && hasRowPrefix(trimmedRow, QLatin1StringView("Style:"))) {
            readStyle(TextScan::trimmed(trimmedRow.mid(6)));
        }
    }

    // Where Dialogue rows go from now on.
    void setLines(LineList *lines) { m_lines = lines; }
    // Where the numbers (from 1) of the Dialogue rows that cannot be read go.
    void setSkippedRows(QList<qsizetype> *skipped) { m_skipped = skipped; }

private:
    void readHeaderValues(QStringView row)
    {
        const QStringView trimmedRow = TextScan::trimmed(row);
        for (const ScriptInfo::Key &key : ScriptInfo::keys()) {
            const QLatin1StringView rowKey(key.rowKey);
            if (row.contains(rowKey))
                m_header->scriptInfo.*key.field = getSubTitle(trimmedRow, rowKey);
        }
    }

    void readStyle(QStringView rest)
    {
        const qsizetype comma = rest.indexOf(u',');
        const QStringView name = comma < 0 ? rest : rest.left(comma);
        const QStringView value = comma < 0 ? QStringView() : rest.mid(comma);
        if (value.size() < 3)
            return;
        m_header->arraStyle.append(StyleEntry{withoutStars(name), value.toString()});
    }

    // False when the row is not a line: too few fields, or a time that is not one.
    bool readDialogue(QStringView rest)
    {
        // Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text:
        // the text runs from the ninth comma to the end, commas included.
        qsizetype commas[9];
        int found = 0;
        for (qsizetype i = 0; i < rest.size() && found < 9; ++i) {
            if (rest[i] == u',')
                commas[found++] = i;
        }
        if (found < 9)
            return false;               // fewer than ten fields
        const auto field = [&](int n) { // n counted from 1, up to 9
            const qsizetype begin = n == 1 ? 0 : commas[n - 2] + 1;
            return rest.mid(begin, commas[n - 1] - begin);
        };
        char16_t fromTime[12], toTime[12];
        if (!timeCodeFrom(field(2), fromTime) || !timeCodeFrom(field(3), toTime))
            return false;

        SubtitleModel &line = m_lines->emplaceBack(); // made in place
        line.setIndex(m_numberScratch.setNumber(++m_counter));
        line.setFromTime(m_timeScratch.set(QStringView(fromTime, 12)));
        line.setToTime(m_timeScratch.set(QStringView(toTime, 12)));
        line.setSubtitleString(textFromAss(TextScan::trimmed(rest.mid(commas[8] + 1))));
        line.setStyleName(internStyle(field(4)));
        line.setCurrentScroll(internEffect(field(9)));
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
    TextInterner m_strings;
    QString m_lastStyleField; // the Style field as it stood, stars and all
    QString m_lastStyle;      // and what it gave
    QString m_lastEffect;
    TextScan::ScratchText m_numberScratch, m_timeScratch; // apart: each keeps its length
    int m_counter = 0;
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
}

struct ScriptReader::Rows
{
    Rows(QStringView text, LineTexts texts) : cursor(text), reader(nullptr, nullptr, texts) {}
    RowCursor cursor;
    Reader reader;
};

ScriptReader::ScriptReader(QStringView text, LineTexts texts)
    : m_text(text), m_rows(std::make_unique<Rows>(text, texts))
{
}

ScriptReader::~ScriptReader() = default;

void ScriptReader::readHeader(SubtitleData &header)
{
    Reader reader(&header, nullptr);
    RowCursor rows(m_text);
    while (rows.readNext(reader)) {
    }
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
    out.append(u"; Quorvane 2012 with Miravel\r\n");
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
    out.append(u"\r\n");
    out.append(u"[V4+ Styles]\r\n");
    out.append(u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
               u"BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
               u"BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n");
    for (const StyleEntry &style : data.arraStyle) {
        out.append(u"Style: ");
        out.append(style.key);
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
        char16_t *p = sink.room(64 + style.size() + effect.size() + assTextRoom(text));
        p = TextScan::put(p, u"Dialogue: 0,");
        p = putAssTime(p, fromTime);
        *p++ = u',';
        p = putAssTime(p, toTime);
        *p++ = u',';
        p = TextScan::put(p, style);
        p = TextScan::put(p, u",,0000,0000,0000,");
        p = TextScan::put(p, effect);
        *p++ = u',';
        p = putFormatAssSub(p, text);
        p = TextScan::put(p, u"\r\n");
        sink.commit(p);
    }
}

qsizetype estimatedDialoguesSize(const LineList &array, qsizetype from, qsizetype to)
{
    qsizetype size = 0;
    for (qsizetype n = from; n < to; ++n) {
        const SubtitleModel &line = array.at(n);
        // The fixed part is 58 characters; line breaks in the text may grow it.
        size += line.SubtitleString().size() + line.StyleName().size() +
                line.CurrentScroll().size() + 64;
    }
    return size;
}

QString write(const SubtitleData &data)
{
    QString out;
    out.reserve(2048 + estimatedDialoguesSize(data.array, 0, data.array.size()));
    appendHeader(out, data);
    appendDialogues(out, data.array, 0, data.array.size());
    return out;
}

} // namespace AssFormat

#include "srtformat.h"

#include "hugepages.h"
#include "srttime.h"
#include "textscan.h"

#include <unicode/uchar.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <limits>

// The reader works row by row. A row ends at CR LF, LF or a lone CR. A time row
// holds two times joined by "-->"; what follows the second time on its row (the
// position coordinates some files give) is no text. A cue's text starts at the first
// row after its time row that is not blank, and ends
// - at a blank row followed, past further blank rows, by a row starting with a time
//   and holding an arrow "-->", alone or after a row holding only a number and maybe
//   blank rows (the next cue, or one whose times cannot be read);
// - right before a time row, or before a number row directly followed by one;
// - at the end of the text.
// Any other blank row stays inside the text, and so does a row of text that merely
// opens with a clock time ("12:00:00 is when we meet"). Rows that belong to no time
// row are passed over and counted, but for blank rows and a cue's own number.
// tests/core/formats/srtreference.h holds the same rules written
// plainly, which the tests and the fuzz target compare this reader with.
namespace SrtFormat {

// Rows passed over: a cue the reader could not read, or text outside any cue. Row
// numbers count from 1, a CR LF pair being one line break as a lone CR or LF is.
class SkippedRowCounter
{
public:
    void noteRow(const char16_t *text, qsizetype begin) { rows.append(rowAt(text, begin)); }

    QList<qsizetype> rows;

private:
    qsizetype rowAt(const char16_t *text, qsizetype position)
    {
        for (qsizetype i = m_countedTo; i < position; ++i) {
            if (text[i] == u'\n' || (text[i] == u'\r' && text[i + 1] != u'\n'))
                ++m_breaks;
        }
        m_countedTo = position;
        return m_breaks + 1;
    }

    qsizetype m_countedTo = 0;
    qsizetype m_breaks = 0;
};

namespace {

// The first CR or LF in [p, end), or end. Eight characters at a time where SSE2 is
// there (always on x86-64).
const char16_t *findRowEnd(const char16_t *p, const char16_t *end)
{
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    const __m128i carriageReturn = _mm_set1_epi16(u'\r');
    for (; end - p >= 8; p += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const int mask = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(chars, lineFeed), _mm_cmpeq_epi16(chars, carriageReturn)));
        if (mask)
            return p + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    while (p < end && *p != u'\n' && *p != u'\r')
        ++p;
    return p;
}

// One row: its characters [begin, end), and where the next row begins.
struct Row
{
    qsizetype begin;
    qsizetype end;
    qsizetype next;
};

struct TimeRow
{
    SrtTime::Reading from;
    SrtTime::Reading to;
    const char16_t *fromBegin;
    const char16_t *toBegin;
};

class Scanner
{
public:
    Scanner(QStringView text, bool borrowTexts)
        : m_text(text.utf16()), m_size(text.size()), m_borrowTexts(borrowTexts)
    {
    }

    // Appends up to |maxLines| lines found from the row at |position| on; returns the
    // row where reading goes on.
    qsizetype parse(LineList &array, qsizetype position, qsizetype maxLines,
                    SkippedRowCounter &skipped) const;

private:
    Row rowAt(qsizetype begin) const
    {
        const qsizetype end = findRowEnd(m_text + begin, m_text + m_size) - m_text;
        qsizetype next = end;
        if (end < m_size)
            next += (m_text[end] == u'\r' && end + 1 < m_size && m_text[end + 1] == u'\n') ? 2 : 1;
        return {begin, end, next};
    }

    const char16_t *skipBlanks(const char16_t *p, const char16_t *end) const
    {
        while (p < end && TextScan::isWhiteSpace(*p))
            ++p;
        return p;
    }

    bool isBlank(const Row &row) const
    {
        return skipBlanks(m_text + row.begin, m_text + row.end) == m_text + row.end;
    }

    bool isNumberOnly(const Row &row) const
    {
        const char16_t *const end = m_text + row.end;
        const char16_t *p = skipBlanks(m_text + row.begin, end);
        const char16_t *const digits = p;
        while (p < end && char16_t(*p - u'0') < 10)
            ++p;
        return p > digits && skipBlanks(p, end) == end;
    }

    // Text rows far outnumber time rows, and most start with no digit or '-' at all.
    static bool mayStartTime(const char16_t *p, const char16_t *end)
    {
        if (p == end)
            return false;
        const char16_t c = *p;
        if (c < 0x660)
            return char16_t(c - u'0') < 10 || c == u'-';
        return QChar::isHighSurrogate(c) || u_isdigit(UChar32(c));
    }

    bool startsWithTime(const Row &row) const
    {
        const char16_t *const end = m_text + row.end;
        const char16_t *const t = skipBlanks(m_text + row.begin, end);
        const auto digit = [](char16_t c) { return char16_t(c - u'0') < 10; };
        if (end - t >= 8 && digit(t[0]) && digit(t[1]) && t[2] == u':' && digit(t[3]) &&
            digit(t[4]) && t[5] == u':' && digit(t[6]) && digit(t[7]))
            return true; // how nearly every time row starts
        return mayStartTime(t, end) && SrtTime::read(t, end).end != nullptr;
    }

    bool readTimeRow(const Row &row, TimeRow &times) const
    {
        if (row.begin == m_timeRowAt) {
            times = m_timeRow;
            return true;
        }
        const char16_t *const end = m_text + row.end;
        times.fromBegin = skipBlanks(m_text + row.begin, end);
        if (!mayStartTime(times.fromBegin, end))
            return false;
        times.from = SrtTime::read(times.fromBegin, end);
        if (!times.from.end)
            return false;
        const char16_t *p = skipBlanks(times.from.end, end);
        if (end - p < 3 || p[0] != u'-' || p[1] != u'-' || p[2] != u'>')
            return false;
        times.toBegin = skipBlanks(p + 3, end);
        times.to = SrtTime::read(times.toBegin, end);
        return times.to.end != nullptr;
    }

    // Keeps the times of the row found last: the cue it begins reads them next.
    bool isTimeRow(const Row &row) const
    {
        TimeRow times;
        if (!readTimeRow(row, times))
            return false;
        m_timeRowAt = row.begin;
        m_timeRow = times;
        return true;
    }

    // A time row, or one meant as a time row whose times cannot be read.
    bool looksLikeTimeRow(const Row &row) const
    {
        return startsWithTime(row) &&
               QStringView(m_text + row.begin, m_text + row.end).contains(u"-->");
    }

    // The first row from |begin| on that is not blank; its begin is m_size when none.
    Row nextFilledRow(qsizetype begin) const
    {
        while (begin < m_size) {
            const Row row = rowAt(begin);
            if (!isBlank(row))
                return row;
            begin = row.next;
        }
        return {m_size, m_size, m_size};
    }

    // A row holding only a number, with a time row next past any blank rows.
    bool isCueNumber(const Row &row) const
    {
        if (!isNumberOnly(row))
            return false;
        const Row next = nextFilledRow(row.next);
        return next.begin < m_size && isTimeRow(next);
    }

    // Whether |row| begins a cue after a blank row: it looks like a time row, or
    // holds only a number and the next row that is not blank looks like one (files
    // written as "1", an empty row, then the time row are out there). Returns where
    // reading goes on, or -1: the time row, or the number row of a cue whose times
    // cannot be read, which is then counted as passed over.
    qsizetype cueAfterBlank(const Row &row) const
    {
        if (!isNumberOnly(row)) // a number row never starts with a time
            return looksLikeTimeRow(row) ? row.begin : -1;
        const Row next = nextFilledRow(row.next);
        if (next.begin >= m_size)
            return -1;
        if (isTimeRow(next))
            return next.begin;
        return looksLikeTimeRow(next) ? row.begin : -1;
    }

    // Whether |row| begins a cue right after a row of text: it is a time row, or holds
    // only a number and the next row is a time row.
    bool beginsCueAfterText(const Row &row) const
    {
        if (isTimeRow(row))
            return true;
        return row.next < m_size && isNumberOnly(row) && isTimeRow(rowAt(row.next));
    }

    // Where the text that starts at |row| ends: |textEnd| gets the end of its last row
    // that is not blank (the text's start when none); returns where reading goes on.
    qsizetype readText(Row row, qsizetype &textEnd) const;

    // A time in the standard layout is kept as written; any other is written anew
    // in that layout.
    static void setTimes(SubtitleModel &line, const TimeRow &times)
    {
        const auto time = [](const SrtTime::Reading &time, const char16_t *begin) {
            return time.standard ? LineTime::ofLayout(time.milliseconds, begin)
                                 : LineTime::ofMs(time.milliseconds);
        };
        if (const std::optional<LineTime> from = time(times.from, times.fromBegin))
            line.setStart(*from);
        else
            line.setFromTime(QStringView(times.fromBegin, times.from.end));
        if (const std::optional<LineTime> to = time(times.to, times.toBegin))
            line.setEnd(*to);
        else
            line.setToTime(QStringView(times.toBegin, times.to.end));
    }

    const char16_t *m_text;
    qsizetype m_size;
    bool m_borrowTexts;
    mutable qsizetype m_timeRowAt = -1;
    mutable TimeRow m_timeRow;
};

qsizetype Scanner::readText(Row row, qsizetype &textEnd) const
{
    textEnd = row.begin;
    for (;;) {
        if (isBlank(row)) {
            qsizetype after = row.next;
            while (after < m_size && isBlank(row = rowAt(after)))
                after = row.next;
            if (after >= m_size)
                return m_size;
            const qsizetype cue = cueAfterBlank(row);
            if (cue >= 0)
                return cue;
            // Blank rows inside the text; the row after them cannot begin a cue either.
        } else if (beginsCueAfterText(row)) {
            return row.begin;
        }
        textEnd = row.end;
        if (row.next >= m_size)
            return m_size;
        row = rowAt(row.next);
    }
}

qsizetype Scanner::parse(LineList &array, qsizetype position, qsizetype maxLines,
                         SkippedRowCounter &skipped) const
{
    const SharedText styleName(QStringLiteral("Default"));
    const SharedText currentScroll(QStringLiteral(""));
    qsizetype pos = position;
    for (qsizetype found = 0; found < maxLines && pos < m_size;) {
        const Row row = rowAt(pos);
        TimeRow times;
        if (!readTimeRow(row, times)) {
            if (!isBlank(row) && !isCueNumber(row))
                skipped.noteRow(m_text, row.begin);
            pos = row.next;
            continue;
        }
        qsizetype textBegin = row.next;
        qsizetype textEnd = textBegin;
        pos = m_size;
        for (Row first; textBegin < m_size; textBegin = first.next) {
            first = rowAt(textBegin);
            if (!isBlank(first)) {
                pos = readText(first, textEnd);
                break;
            }
        }

        SubtitleModel &line = array.emplaceBack(); // made in place: no move, no temporary
        setTimes(line, times);
        const QStringView text =
            TextScan::trimmed(QStringView(m_text + textBegin, m_text + qMax(textBegin, textEnd)));
        line.setSubtitleString(m_borrowTexts ? TextScan::borrowedTextOf(text)
                                             : TextScan::textOf(text));
        line.setStyleName(styleName);
        line.setCurrentScroll(currentScroll);
        ++found;
    }
    return pos;
}

} // namespace

BlockReader::BlockReader(QStringView text, LineTexts texts)
    : m_text(text), m_borrowTexts(texts == LineTexts::Borrowed),
      m_skipped(std::make_unique<SkippedRowCounter>())
{
}

qsizetype BlockReader::read(LineList &array, qsizetype maxLines)
{
    const qsizetype before = array.size();
    m_position = Scanner(m_text, m_borrowTexts).parse(array, m_position, maxLines, *m_skipped);
    return array.size() - before;
}

BlockReader::~BlockReader() = default;
BlockReader::BlockReader(BlockReader &&) noexcept = default;

const QList<qsizetype> &BlockReader::skippedRows() const
{
    return m_skipped->rows;
}

void parseSRT(QStringView text, LineList &array, QList<qsizetype> *skippedRows)
{
    // A cue needs at least "0:0:0-->0:0:0" and a line break: 14 characters.
    // Reserving by that bound costs address space only, never touched memory.
    array.reserve(array.size() + text.size() / 14 + 1);
    adviseHugePages(array.constData() + array.size(),
                    size_t(array.capacity() - array.size()) * sizeof(SubtitleModel));
    BlockReader reader(text);
    reader.read(array, std::numeric_limits<qsizetype>::max());
    if (skippedRows)
        *skippedRows = reader.skippedRows();
}

qsizetype appendLines(QString &out, const LineList &array, qsizetype from, qsizetype to,
                      qsizetype linesBefore)
{
    TextScan::TextSink sink(out);
    CompactText::Scratch fromScratch, toScratch;
    qsizetype numbered = 0;
    for (qsizetype n = from; n < to; ++n) {
        const SubtitleModel &line = array.at(n);
        if (line.isComment()) // SRT has no comments
            continue;
        const QStringView fromTime = line.fromTimeView(fromScratch);
        const QStringView toTime = line.toTimeView(toScratch);
        const QString &text = line.SubtitleString();
        char16_t *p = sink.room(24 + fromTime.size() + toTime.size() + text.size() + 11);
        p = TextScan::putNumber(p, quint64(linesBefore + ++numbered));
        p = TextScan::put(p, u"\r\n");
        p = TextScan::put(p, fromTime);
        p = TextScan::put(p, u" --> ");
        p = TextScan::put(p, toTime);
        p = TextScan::put(p, u"\r\n");
        p = TextScan::put(p, text);
        p = TextScan::put(p, u"\r\n\r\n");
        sink.commit(p);
    }
    return numbered;
}

qsizetype estimatedSize(const LineList &array, qsizetype from, qsizetype to)
{
    qsizetype size = 0;
    for (qsizetype n = from; n < to; ++n)
        size += array.at(n).SubtitleString().size() + 44;
    return size;
}

QString write(const LineList &array)
{
    QString out;
    out.reserve(estimatedSize(array, 0, array.size()));
    appendLines(out, array, 0, array.size());
    return out;
}

} // namespace SrtFormat

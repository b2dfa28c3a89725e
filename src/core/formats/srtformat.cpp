#include "srtformat.h"

#include "hugepages.h"
#include "textscan.h"

#include <unicode/uchar.h>

#include <limits>

// The reader reproduces exactly what the SRT block expression finds,
//   (\d{2}:\d{2}:\d{2}[,.]\d{3})\s*-->\s*(\d{2}:\d{2}:\d{2}[,.]\d{3})\s*([\s\S]*?)\r\n\r\n
// searched with ICU over the text whose LF LF pairs became CR LF CR LF and to which
// CR LF CR LF was appended, but without a regex engine: a regex costs several times
// the whole read on a large file. tests/core/formats/srtreference_test.cpp checks the
// scanner against ICU's own engine on the corpus and on generated texts.
//
// How the expression behaves, and so the scanner:
// - \d is any decimal digit (Unicode Nd, also outside the BMP), \s the White_Space set.
// - At a start position the two times and the arrow leave no choice: \s* before
//   "-->" and before the second time take the whole blank run.
// - After the second time, \s* first takes the whole blank run; the lazy text group
//   then ends at the first CR LF CR LF after the run. Because the text ends in
//   CR LF CR LF, one is always found, unless the run itself reaches the end; then
//   \s* gives back the last four characters and the text group is empty.
// - So once the times and the arrow are found the match never fails; when they are
//   not, the search goes on at the next position.
namespace SrtFormat {
namespace {

constexpr char16_t tailText[4] = {u'\r', u'\n', u'\r', u'\n'};

} // namespace

// Rows between the blocks that hold an arrow "-->" yet are not a block's times: a
// cue the reader had to pass over. Row numbers count from 1, a CR LF pair being
// one line break as a lone CR or LF is.
class SkippedRowCounter
{
public:
    void noteGap(const char16_t *text, qsizetype from, qsizetype to)
    {
        const QStringView gap(text + from, to - from);
        for (qsizetype at = gap.indexOf(u"-->"); at >= 0; at = gap.indexOf(u"-->", at + 3)) {
            const qsizetype row = rowAt(text, from + at);
            if (rows.isEmpty() || rows.constLast() != row)
                rows.append(row);
        }
    }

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

class Scanner
{
public:
    Scanner(QStringView text, bool borrowTexts)
        : m_text(text.utf16()), m_size(text.size()), m_total(text.size() + 4),
          m_borrowTexts(borrowTexts)
    {
    }

    // Appends up to |maxLines| lines found from |position| on, numbering them after
    // |counter|; returns where the search goes on.
    qsizetype parse(LineList &array, qsizetype position, int &counter, qsizetype maxLines,
                    SkippedRowCounter &skipped) const;

private:
    // The text followed by the appended CR LF CR LF, and 0 past the end.
    char16_t at(qsizetype i) const
    {
        if (i < m_size)
            return m_text[i];
        return i < m_total ? tailText[i - m_size] : char16_t(0);
    }

    // Length in UTF-16 units of the decimal digit at |i|, 0 when there is none.
    int digitAt(qsizetype i) const
    {
        const char16_t c = at(i);
        if (c < 0x80)
            return c >= u'0' && c <= u'9';
        if (c < 0x660) // the first decimal digit outside ASCII
            return 0;
        if (QChar::isHighSurrogate(c)) {
            const char16_t low = at(i + 1);
            if (!QChar::isLowSurrogate(low))
                return 0;
            return u_isdigit(UChar32(QChar::surrogateToUcs4(c, low))) ? 2 : 0;
        }
        if (QChar::isLowSurrogate(c))
            return 0;
        return u_isdigit(UChar32(c)) ? 1 : 0;
    }

    // \d{count} at |i|: the position after them, or -1.
    qsizetype digitsAt(qsizetype i, int count) const
    {
        for (int k = 0; k < count; ++k) {
            const int length = digitAt(i);
            if (!length)
                return -1;
            i += length;
        }
        return i;
    }

    // \d{2}:\d{2}:\d{2}[,.]\d{3} at |i|: the position after it, or -1.
    qsizetype timeAt(qsizetype i) const
    {
        // Nearly every time is twelve ASCII characters inside the text.
        if (i + 12 <= m_size) {
            const char16_t *t = m_text + i;
            const auto digit = [](char16_t c) { return char16_t(c - u'0') < 10; };
            if (digit(t[0]) && digit(t[1]) && t[2] == u':' && digit(t[3]) && digit(t[4]) &&
                t[5] == u':' && digit(t[6]) && digit(t[7]) && (t[8] == u',' || t[8] == u'.') &&
                digit(t[9]) && digit(t[10]) && digit(t[11]))
                return i + 12;
        }
        return timeAtSlowly(i);
    }

    // The same for any decimal digits, and at the end of the text.
    qsizetype timeAtSlowly(qsizetype i) const
    {
        for (int part = 0; part < 3; ++part) {
            i = digitsAt(i, 2);
            if (i < 0)
                return -1;
            const char16_t separator = at(i);
            if (part < 2 ? separator != u':' : (separator != u',' && separator != u'.'))
                return -1;
            ++i;
        }
        return digitsAt(i, 3);
    }

    qsizetype skipWhiteSpace(qsizetype i) const
    {
        while (i < m_total && TextScan::isWhiteSpace(at(i)))
            ++i;
        return i;
    }

    bool blockEndAt(qsizetype i) const
    {
        return at(i) == u'\r' && at(i + 1) == u'\n' && at(i + 2) == u'\r' && at(i + 3) == u'\n';
    }

    // The first CR LF CR LF starting at or after |from|, or -1.
    qsizetype findBlockEnd(qsizetype from) const
    {
        const char16_t *const end = m_text + m_size;
        const char16_t *p = m_text + qMin(from, m_size);
        for (;;) {
            p = TextScan::findPair(p, end, u'\r', u'\n');
            if (end - p < 4)
                break;
            if (p[2] == u'\r' && p[3] == u'\n')
                return p - m_text;
            p += 2;
        }
        // Where the text meets the appended CR LF CR LF.
        for (qsizetype i = qMax(from, m_size - 3); i + 4 <= m_total; ++i) {
            if (blockEndAt(i))
                return i;
        }
        return -1;
    }

    // Whether a decimal digit may start at |i|: a quick filter before timeAt.
    bool mayStartTime(qsizetype i) const
    {
        const char16_t c = m_text[i];
        return (c >= u'0' && c <= u'9') || (c >= 0x660 && digitAt(i));
    }

    const char16_t *m_text;
    qsizetype m_size;
    qsizetype m_total;
    bool m_borrowTexts;
};

qsizetype Scanner::parse(LineList &array, qsizetype position, int &counter, qsizetype maxLines,
                         SkippedRowCounter &skipped) const
{
    const QString styleName = QStringLiteral("Default");
    const QString currentScroll = QStringLiteral("");
    TextScan::ScratchText numberScratch, timeScratch; // apart: each keeps its length
    qsizetype pos = position;
    qsizetype gapStart = position; // where the text no block took begins
    // Matches cannot start inside the appended CR LF CR LF, which holds no digit.
    for (qsizetype found = 0; found < maxLines && pos < m_size;) {
        if (!mayStartTime(pos)) {
            ++pos;
            continue;
        }
        const qsizetype fromEnd = timeAt(pos);
        if (fromEnd < 0) {
            ++pos;
            continue;
        }
        qsizetype i = skipWhiteSpace(fromEnd);
        if (at(i) != u'-' || at(i + 1) != u'-' || at(i + 2) != u'>') {
            ++pos;
            continue;
        }
        const qsizetype toStart = skipWhiteSpace(i + 3);
        const qsizetype toEnd = timeAt(toStart);
        if (toEnd < 0) {
            ++pos;
            continue;
        }
        const qsizetype textStart = skipWhiteSpace(toEnd);
        qsizetype textEnd = findBlockEnd(textStart);
        qsizetype matchEnd;
        if (textEnd >= 0) {
            matchEnd = textEnd + 4;
        } else { // the blank run reaches the end: \s* gives back the final CR LF CR LF
            textEnd = m_total - 4;
            matchEnd = m_total;
        }
        const auto view = [this](qsizetype from, qsizetype to) {
            // Only the text group can reach into the appended characters, which are
            // all trimmed away.
            return QStringView(m_text + qMin(from, m_size), m_text + qMin(to, m_size));
        };

        skipped.noteGap(m_text, gapStart, pos);
        SubtitleModel &line = array.emplaceBack(); // made in place: no move, no temporary
        line.setIndex(numberScratch.setNumber(++counter));
        line.setFromTime(timeScratch.set(view(pos, fromEnd)));
        line.setToTime(timeScratch.set(view(toStart, toEnd)));
        const QStringView text = TextScan::trimmed(view(qMin(textStart, textEnd), textEnd));
        line.setSubtitleString(m_borrowTexts ? TextScan::borrowedTextOf(text)
                                             : TextScan::textOf(text));
        line.setStyleName(styleName);
        line.setCurrentScroll(currentScroll);
        pos = matchEnd;
        gapStart = qMin(matchEnd, m_size);
        ++found;
    }
    if (pos >= m_size)
        skipped.noteGap(m_text, gapStart, m_size);
    return pos;
}

// First step: every LF LF becomes CR LF CR LF, left to right, without overlap.
QString replaceDoubleLineFeeds(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    const char16_t *run = p;
    while (p < end) {
        if (p[0] == u'\n' && p + 1 < end && p[1] == u'\n') {
            out.append(QStringView(run, p));
            out.append(u"\r\n\r\n");
            p += 2;
            run = p;
        } else {
            ++p;
        }
    }
    out.append(QStringView(run, end));
    return out;
}

} // namespace

BlockReader::BlockReader(QStringView text, LineTexts texts)
    : m_text(text), m_borrowTexts(texts == LineTexts::Borrowed),
      m_skipped(std::make_unique<SkippedRowCounter>())
{
    const char16_t *end = text.utf16() + text.size();
    if (TextScan::findPair(text.utf16(), end, u'\n', u'\n') != end) {
        m_replaced = replaceDoubleLineFeeds(text);
        m_text = m_replaced;
    }
}

qsizetype BlockReader::read(LineList &array, qsizetype maxLines)
{
    const qsizetype before = array.size();
    m_position =
        Scanner(m_text, m_borrowTexts).parse(array, m_position, m_counter, maxLines, *m_skipped);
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
    // A block needs at least "00:00:00,000-->00:00:00,000" and its end: ~31 characters.
    // Reserving by that bound costs address space only, never touched memory.
    array.reserve(array.size() + text.size() / 31 + 1);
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

/*
 * Reads and writes LRC lyrics. parse() feeds rows to a Reader, which collects stamped texts and
 * tags; finish() then sorts them and gives each line its end, since an LRC row states just its
 * start. write() goes the other way and adds an empty stamped row where a line ends before the
 * next begins. Word stamps become karaoke tags in karaokeText() and stamps again in rowText(). The
 * [offset:] value is subtracted on reading and added back on writing, because its row is kept and
 * written again.
 */
#include "lrcformat.h"

#include "model/timecode.h"
#include "textruns.h"

#include <QRegularExpression>

#include <algorithm>

namespace LrcFormat {
namespace {

// "mm:ss", "mm:ss.x" to "mm:ss.xxx", and "mm:ss:xx" as some writers give it.
std::optional<qint64> stampMs(QStringView inside)
{
    // Seconds are not held to 59: 00:75 is read as 75000 ms.
    static const QRegularExpression stamp(QStringLiteral("^(\\d+):(\\d{1,2})(?:[.:](\\d{1,3}))?$"));
    const QRegularExpressionMatch match = stamp.match(inside.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Padding on the right makes the digits milliseconds whatever their number: "5" is 500, "05"
    // is 050. So 01:02.5 gives 62500.
    QString fraction = match.captured(3);
    fraction = fraction.leftJustified(3, u'0');
    // More minutes than a line's latest time holds make that time.
    const qint64 minutes = std::min<qint64>(
        match.capturedView(1).length() > 7 ? TimeCode::maxMs : match.capturedView(1).toLongLong(),
        TimeCode::maxMs / 60000 + 1);
    return std::min((minutes * 60 + match.capturedView(2).toInt()) * 1000 + fraction.toInt(),
                    TimeCode::maxMs);
}

// The milliseconds of an "[offset:N]" row, no more than a line's latest time either way.
qint64 offsetValue(QStringView row)
{
    // Takes off the eight characters of "[offset:" and the closing bracket, so the row must have
    // both. Text that is not a number gives 0.
    const qint64 offset = row.sliced(8, row.size() - 9).trimmed().toLongLong();
    return std::clamp<qint64>(offset, -TimeCode::maxMs, TimeCode::maxMs);
}

// One stamp with its text. A row with several stamps gives one of these for each, all with the
// same text.
struct Stamped
{
    qint64 ms;
    QString text;
};

// The text after the row's stamps, word stamps made karaoke tags.
QString karaokeText(QStringView text, qint64 start, qint64 end)
{
    // Accepts no form that stampMs() refuses, which is what lets its result be used below without
    // a check.
    static const QRegularExpression word(QStringLiteral("<(\\d+:\\d{1,2}(?:[.:]\\d{1,3})?)>"));
    QList<std::pair<qint64, QString>> pieces; // from when, what
    QString lead;
    qsizetype at = 0;
    for (const QRegularExpressionMatch &match : word.globalMatch(text)) {
        // The text between two stamps belongs to the earlier one; before the first stamp it is the
        // lead, which gets no time of its own.
        const QString before = text.sliced(at, match.capturedStart() - at).toString();
        if (pieces.isEmpty())
            lead = before;
        else
            pieces.last().second += before;
        pieces.append({*stampMs(match.capturedView(1)), QString()});
        at = match.capturedEnd();
    }
    if (pieces.isEmpty())
        return text.trimmed().toString();
    pieces.last().second += text.sliced(at);
    // A last stamp with nothing after it ends the word before it.
    if (pieces.size() > 1 && pieces.last().second.trimmed().isEmpty()) {
        // Changes the length of the last word but not the end of the line, which finish() has
        // already set. With a start of 10000, "<00:10.00>Hel<00:10.50>lo<00:11.00>" gives
        // {\k50}Hel{\k50}lo.
        end = pieces.last().first;
        pieces.removeLast();
    }
    QString out = lead.trimmed();
    // An empty karaoke tag covers the wait before the first word; without it every word would
    // light up early. A first stamp 200 ms after the start gives {\k20}.
    if (pieces.front().first > start && lead.trimmed().isEmpty())
        out += QStringLiteral("{\\k%1}").arg((pieces.front().first - start) / 10);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const qint64 until = i + 1 < pieces.size() ? pieces.at(i + 1).first : end;
        // Karaoke tags count centiseconds. A stamp earlier than the one before it gives 0, not a
        // negative length.
        out += QStringLiteral("{\\k%1}").arg(qMax<qint64>(0, until - pieces.at(i).first) / 10);
        out += pieces.at(i).second;
    }
    return out;
}

class Reader
{
public:
    Reader(SubtitleData &data, QList<qsizetype> *skippedRows) : m_data(data), m_skipped(skippedRows)
    {
    }

    void readRow(QStringView row, qsizetype number)
    {
        row = row.trimmed();
        if (row.isEmpty())
            return;
        QList<qint64> stamps;
        // Takes stamps off the front until something else comes. A bracket that is no stamp stays
        // in the text if a stamp came before it; otherwise the row is tested as a tag.
        while (row.startsWith(u'[')) {
            const qsizetype close = row.indexOf(u']');
            if (close < 0)
                break;
            const std::optional<qint64> ms = stampMs(row.sliced(1, close - 1));
            if (!ms)
                break;
            stamps.append(*ms);
            row = row.sliced(close + 1);
        }
        if (!stamps.isEmpty()) {
            // Takes off the zero-width space that write() puts before a text opening with a
            // bracket.
            if (row.startsWith(u"\u200b["))
                row = row.sliced(1);
            for (qint64 ms : stamps)
                m_stamped.append({ms, row.toString()});
            return;
        }
        if (isTag(row)) {
            m_tags.append(row.toString());
            // Only noted here: addLine() applies it in finish(), so it also reaches rows that
            // stand before the tag.
            if (row.startsWith(u"[offset:", Qt::CaseInsensitive))
                m_offset = offsetValue(row);
            return;
        }
        if (m_skipped)
            m_skipped->append(number);
    }

    // Call once, after the last readRow(), as a line's end may come from any row. The only failure
    // returns before m_data is touched, so parse() can let the Reader fill the caller's data
    // directly.
    ReadOutcome finish(qint64 lastDurationMs)
    {
        if (m_stamped.isEmpty())
            return {QStringLiteral("未找到字幕行"), {}};
        // Stable, so rows with the same stamp, such as a text and its translation, keep their
        // order in the file.
        std::stable_sort(m_stamped.begin(), m_stamped.end(),
                         [](const Stamped &a, const Stamped &b) { return a.ms < b.ms; });
        m_data.keptSections.append(KeptSection{QStringList{keptSectionHeading()} + m_tags});
        for (qsizetype i = 0; i < m_stamped.size(); ++i) {
            const Stamped &entry = m_stamped.at(i);
            // A stamp without text makes no line, but it still serves below as the end of the line
            // before it.
            if (entry.text.trimmed().isEmpty())
                continue;
            qsizetype next = i + 1;
            // Lines that start together must not end each other at once. With A and B at 10000 and
            // an empty row at 12000, both end at 12000.
            while (next < m_stamped.size() && m_stamped.at(next).ms == entry.ms)
                ++next;
            const qint64 end =
                next < m_stamped.size() ? m_stamped.at(next).ms : entry.ms + lastDurationMs;
            addLine(entry.ms, end, karaokeText(entry.text, entry.ms, end));
        }
        return {};
    }

private:
    static bool isTag(QStringView row)
    {
        // Names are letters or #, so a row opening with digits is not taken for a tag.
        static const QRegularExpression tag(QStringLiteral("^\\[[A-Za-z#]+:.*\\]$"));
        return tag.match(row).hasMatch();
    }

    void addLine(qint64 from, qint64 to, const QString &text)
    {
        SubtitleModel &line = m_data.array.emplaceBack();
        line.setFromTime(TimeCode::convertTimeToString(from - m_offset));
        line.setToTime(TimeCode::convertTimeToString(to - m_offset));
        line.setSubtitleString(text);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QString());
    }

    SubtitleData &m_data;
    QList<qsizetype> *m_skipped;
    QList<Stamped> m_stamped;
    QStringList m_tags;
    qint64 m_offset = 0;
};

// Null when the document has no such section; otherwise a pointer into data, good only while data
// is unchanged. value(0) gives an empty string for a section without rows.
const KeptSection *keptTags(const SubtitleData &data)
{
    for (const KeptSection &section : data.keptSections) {
        if (section.rows.value(0) == keptSectionHeading())
            return &section;
    }
    return nullptr;
}

qint64 offsetOf(const KeptSection *tags)
{
    if (!tags)
        return 0;
    for (const QString &row : tags->rows) {
        if (row.startsWith(u"[offset:", Qt::CaseInsensitive))
            return offsetValue(row);
    }
    return 0;
}

// The reverse of karaokeText(). stampOf is the line's start with the offset already added, so word
// stamps and the row's own stamp share one clock.
QString rowText(const SubtitleModel &line, TextMarkup markup, qint64 stampOf)
{
    const QString assText = assMarkupOf(line.SubtitleString(), markup);
    const StyledText styled = styledRuns(assText);
    const bool karaoke = std::any_of(styled.runs.begin(), styled.runs.end(),
                                     [](const TextRun &run) { return run.karaokeCs.has_value(); });
    QString text;
    qint64 at = stampOf;
    for (const TextRun &run : styled.runs) {
        if (run.breakBefore && !text.isEmpty())
            text += u' ';
        if (karaoke && run.karaokeCs) {
            // sliced(1) and chopped(1) take the square brackets off, leaving 00:10.50 to go
            // between angle brackets.
            text += u'<' + stampText(at).sliced(1).chopped(1) + u'>';
            at += qint64(*run.karaokeCs) * 10;
        }
        text += run.text;
    }
    // A closing stamp tells how long the last word lasts; karaokeText() takes it off again.
    if (karaoke)
        text += u'<' + stampText(at).sliced(1).chopped(1) + u'>';
    return text;
}

} // namespace

QString keptSectionHeading()
{
    return QStringLiteral("LRC");
}

QString stampText(qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    // Rounded before it is split, so 59996 becomes [01:00.00] and the seconds never show 60. 62005
    // gives [01:02.01].
    const qint64 cs = (ms + 5) / 10;
    return QStringLiteral("[%1:%2.%3]")
        .arg(cs / 6000, 2, 10, QLatin1Char('0'))
        .arg(cs / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(cs % 100, 2, 10, QLatin1Char('0'));
}

ReadOutcome parse(QStringView text, SubtitleData &data, qint64 lastDurationMs,
                  QList<qsizetype> *skippedRows)
{
    Reader reader(data, skippedRows);
    // A leading byte-order mark would keep the first row from starting with a bracket. Row numbers
    // given to readRow() count from 1.
    const QList<QStringView> rows = textRows(text.startsWith(u'\xfeff') ? text.sliced(1) : text);
    for (qsizetype i = 0; i < rows.size(); ++i)
        reader.readRow(rows.at(i), i + 1);
    return reader.finish(lastDurationMs);
}

QString write(const SubtitleData &data)
{
    QString out;
    out.reserve(data.array.size() * 40);
    const KeptSection *tags = keptTags(data);
    if (tags) {
        // The first row is the section's heading, not a tag of the file.
        for (const QString &row : tags->rows.sliced(1))
            out += row + u'\n';
    } else if (const std::optional<QString> &title = data.scriptInfo.scriptInfoTitle;
               title && !title->isEmpty()) {
        out += QStringLiteral("[ti:%1]\n").arg(*title);
    }
    const qint64 offset = offsetOf(tags);
    struct Row
    {
        qint64 from;
        qint64 to;
        QString text;
    };
    QList<Row> rows;
    for (const SubtitleModel &line : data.array) {
        const qint64 from = TimeCode::convertStringTosmTime(line.FromTime()) + offset;
        const qint64 to = TimeCode::convertStringTosmTime(line.ToTime()) + offset;
        QString text = line.isComment() ? QString() : rowText(line, data.textMarkup, from);
        // Text that opens like a stamp or a tag would be read as one: a zero-width
        // space keeps it text.
        if (text.startsWith(u'['))
            text.prepend(QChar(0x200b));
        // A stamped row without text would end the line before it instead.
        if (!text.trimmed().isEmpty())
            rows.append({from, std::max(from, to), std::move(text)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.from < b.from; });
    // Rounds as stampText() does, so the test below compares the times as they will be printed.
    const auto cs = [](qint64 ms) { return (std::max<qint64>(0, ms) + 5) / 10; };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        out += stampText(row.from) + row.text + u'\n';
        const bool last = i + 1 == rows.size();
        // An end row is needed just where a gap follows or nothing does. A line ending at 12000
        // gets [00:12.00] if the next starts at 15000, but none if it starts at 12004, which
        // prints the same. Where lines overlap, the next start ends the line. An end that prints
        // like its own start is left out.
        if ((last || cs(rows.at(i + 1).from) > cs(row.to)) && cs(row.to) > cs(row.from))
            out += stampText(row.to) + u'\n';
    }
    return out;
}

} // namespace LrcFormat

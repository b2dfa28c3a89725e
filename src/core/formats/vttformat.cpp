/*
 * Reads and writes WebVTT by rows and blocks. Reading cuts the text into rows, and one row index
 * moves forward through them; the first rows of a block, and whether a cue has come yet, decide if
 * it is kept as it stands, becomes a cue or a comment line, or is passed over. Writing puts the
 * header first, then the kept blocks, then the lines in order. Text already in WebVTT markup goes
 * out row by row, while other text is rebuilt from styled runs.
 */
#include "vttformat.h"

#include "model/timecode.h"
#include "textruns.h"
#include "vttplacement.h"
#include "vtttags.h"

#include <QRegularExpression>

namespace VttFormat {
namespace {

// The word must stand alone: "NOTE" and "NOTE x" match, "NOTES" does not. The size is compared
// first, so at() is not asked for a character past the end.
bool startsWithWord(QStringView row, QStringView word)
{
    return row.startsWith(word) && (row.size() == word.size() || row.at(word.size()) == u' ' ||
                                    row.at(word.size()) == u'\t');
}

// A row of nothing but blanks or tabs also parts two blocks.
bool isBlank(QStringView row)
{
    return row.trimmed().isEmpty();
}

struct Timing
{
    qint64 from = 0;
    qint64 to = 0;
    // What follows the end time on the timing row, not checked on reading.
    QString settings;
};

// Splits "00:01.000 --> 00:02.500 line:0" at the arrow, then takes the end time up to the next
// white space; "line:0" is left as the settings. Nothing is returned when either time is
// unreadable.
std::optional<Timing> readTiming(QStringView row)
{
    const qsizetype arrow = row.indexOf(u"-->");
    if (arrow < 0)
        return std::nullopt;
    const std::optional<qint64> from = readTime(row.left(arrow).trimmed());
    QStringView rest = row.sliced(arrow + 3).trimmed();
    qsizetype end = 0;
    while (end < rest.size() && !rest.at(end).isSpace())
        ++end;
    const std::optional<qint64> to = readTime(rest.left(end));
    if (!from || !to)
        return std::nullopt;
    return Timing{*from, *to, rest.sliced(end).trimmed().toString()};
}

class Reader
{
public:
    // A byte order mark is cut off first, or the first row would not start with WEBVTT. The rows
    // are views, so the text must live as long as the reader.
    Reader(QStringView text, SubtitleData &data, QList<qsizetype> *skippedRows)
        : m_rows(textRows(text.startsWith(u'\xfeff') ? text.sliced(1) : text)), m_data(data),
          m_skippedRows(skippedRows)
    {
    }

    ReadOutcome read()
    {
        if (m_rows.isEmpty() || !startsWithWord(m_rows.front(), u"WEBVTT"))
            return {QStringLiteral("第 1 行：WebVTT 文件须以“WEBVTT”开头"), {}};
        // Cue text is stored with its WebVTT tags as they are; this mark tells the writer, and
        // others that use the data, which markup it holds.
        m_data.textMarkup = TextMarkup::WebVtt;
        // The header block goes in whole, with any rows that follow WEBVTT directly, so that
        // write() can give them back.
        m_data.keptSections.append(KeptSection{takeBlock()});
        for (;;) {
            // takeBlock stops on a blank row, and this loop moves past it and any that follow. The
            // block taken next therefore has at least one row, which readBlock relies on when it
            // asks for front().
            while (m_row < m_rows.size() && isBlank(m_rows.at(m_row)))
                ++m_row;
            if (m_row >= m_rows.size())
                return {};
            const qsizetype first = m_row;
            const QStringList block = takeBlock();
            if (const QString error = readBlock(block, first); !error.isEmpty())
                return {error, {}};
        }
    }

private:
    // The rows from here to the next blank row, which is passed.
    QStringList takeBlock()
    {
        QStringList block;
        for (; m_row < m_rows.size() && !isBlank(m_rows.at(m_row)); ++m_row)
            block.append(m_rows.at(m_row).toString());
        return block;
    }

    // Returns the error text, or an empty string when reading can go on. first is the block's row
    // index from zero, so messages add one.
    QString readBlock(const QStringList &block, qsizetype first)
    {
        const QString &head = block.front();
        // Notes ahead of the first cue are kept with the header blocks. Later ones become comment
        // lines, which holds their place among the cues.
        if (startsWithWord(head, u"NOTE")) {
            if (m_cues == 0)
                m_data.keptSections.append(KeptSection{block});
            else
                addNote(block);
            return {};
        }
        // WebVTT allows these blocks only ahead of the cues. After the first cue they go through
        // the timing test below like any other block.
        if (m_cues == 0 && (startsWithWord(head, u"STYLE") || startsWithWord(head, u"REGION"))) {
            m_data.keptSections.append(KeptSection{block});
            return {};
        }
        // The arrow is in the first row, or in the second when an identifier comes first: for "7"
        // followed by a timing row, timingRow is 1 and "7" is the identifier.
        const qsizetype timingRow = head.contains(u"-->") ? 0 : 1;
        // A block with no arrow in either place is no error: it is passed over, and its row is
        // noted if the caller gave a list.
        if (timingRow >= block.size() || !block.at(timingRow).contains(u"-->")) {
            if (m_skippedRows)
                m_skippedRows->append(first + 1);
            return {};
        }
        const std::optional<Timing> timing = readTiming(block.at(timingRow));
        // A block at index 4 with an identifier has its timing row at index 5, reported as row 4 +
        // 1 + 1 = 6.
        if (!timing)
            return QStringLiteral("第 %1 行：无法读取 WebVTT 时间“%2”")
                .arg(first + timingRow + 1)
                .arg(block.at(timingRow));
        addCue(timingRow == 1 ? head : QString(), *timing, block.sliced(timingRow + 1));
        return {};
    }

    // The reference points into the array, so it must be used before another line is added.
    SubtitleModel &addLine(qint64 from, qint64 to, const QString &text)
    {
        SubtitleModel &line = m_data.array.emplaceBack();
        line.setFromTime(TimeCode::convertTimeToString(from));
        line.setToTime(TimeCode::convertTimeToString(to));
        line.setSubtitleString(text);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QString());
        return line;
    }

    void addCue(const QString &identifier, const Timing &timing, const QStringList &text)
    {
        SubtitleModel &line = addLine(timing.from, timing.to, text.join(QStringLiteral("\r\n")));
        line.setCurrentScroll(timing.settings);
        // The identifier has no field of its own and travels in the actor; appendCue writes it
        // back from there.
        if (!identifier.isEmpty())
            line.setActor(identifier);
        // Remembered for a note that may follow, which has no times of its own.
        m_lastFrom = timing.from;
        m_lastTo = timing.to;
        ++m_cues;
    }

    // Drops the word NOTE, and the first row too if nothing else is on it. The line takes the
    // times of the cue before it.
    void addNote(QStringList block)
    {
        block.front() = block.front().sliced(4).trimmed();
        if (block.front().isEmpty())
            block.removeFirst();
        addLine(m_lastFrom, m_lastTo, block.join(QStringLiteral("\r\n"))).setComment(true);
    }

    QList<QStringView> m_rows;
    SubtitleData &m_data;
    QList<qsizetype> *m_skippedRows;
    qsizetype m_row = 0;
    // Zero means that the header part is still being read.
    qsizetype m_cues = 0;
    qint64 m_lastFrom = 0;
    qint64 m_lastTo = 0;
};

// Only settings WebVTT knows are written: an ASS effect ("Banner;5") is no setting.
bool isCueSettings(QStringView effect)
{
    static const QRegularExpression settings(
        QStringLiteral("^\\s*((align|line|position|size|vertical|region):\\S+\\s*)+$"));
    return settings.match(effect).hasMatch();
}

QString cueText(const SubtitleModel &line, TextMarkup markup)
{
    QStringList rows;
    if (markup == TextMarkup::WebVtt) {
        for (QStringView row : textRows(line.SubtitleString()))
            rows.append(row.toString());
    } else {
        QString row;
        QStringList open;
        // Writes a tag only when the state changes, and records the new state, so runs of equal
        // style share one pair of tags.
        const auto tag = [&](bool on, bool &state, QStringView name) {
            if (on != state)
                row += (on ? QStringLiteral("<%1>") : QStringLiteral("</%1>")).arg(name);
            state = on;
        };
        bool italic = false, bold = false, underline = false;
        for (const TextRun &run : styledRuns(assMarkupOf(line.SubtitleString(), markup)).runs) {
            if (run.breakBefore) {
                // Tags are closed before a row ends, and the next run with text opens them again:
                // two italic rows become "<i>a</i>" and "<i>b</i>".
                tag(false, underline, u"u"), tag(false, bold, u"b"), tag(false, italic, u"i");
                rows.append(row);
                row.clear();
            }
            // An empty run would only add tags around nothing.
            if (run.text.isEmpty())
                continue;
            tag(run.italic, italic, u"i"), tag(run.bold, bold, u"b");
            tag(run.underline, underline, u"u");
            row += VttTags::escaped(run.text);
        }
        tag(false, underline, u"u"), tag(false, bold, u"b"), tag(false, italic, u"i");
        rows.append(row);
    }
    // A blank row, or an arrow, would end the cue early.
    rows.removeIf([](const QString &row) { return row.trimmed().isEmpty(); });
    // Cue text resolves the entity, so the viewer still sees an arrow.
    for (QString &row : rows)
        row.replace(QStringLiteral("-->"), QStringLiteral("--&gt;"));
    return rows.join(u'\n');
}

// Blank rows are left out, since one would end the note. Notes resolve no entities, so an arrow is
// shortened instead of escaped.
QString noteText(const SubtitleModel &line)
{
    QStringList rows;
    for (QStringView row : textRows(line.SubtitleString())) {
        if (!row.trimmed().isEmpty())
            rows.append(row.toString().replace(QStringLiteral("-->"), QStringLiteral("->")));
    }
    return rows.isEmpty() ? QStringLiteral("NOTE") : QStringLiteral("NOTE ") + rows.join(u'\n');
}

// A cue read from WebVTT keeps its identifier in the actor; any other line's actor
// is who speaks, WebVTT's voice.
// The settings of a line from another format: those its \an and \pos say, and any
// its effect holds (ASS writes their commas as semicolons).
QString settingsOf(const SubtitleModel &line, TextMarkup markup, const PlayArea &area)
{
    QString effect = line.CurrentScroll();
    if (markup != TextMarkup::WebVtt)
        effect.replace(u';', u',');
    // An effect is taken as a whole: if any part of it is not a setting, none of it is used.
    if (!isCueSettings(effect))
        effect.clear();
    // simplified() also folds line breaks into blanks, which keeps the settings on the timing row.
    return markup == TextMarkup::WebVtt
               ? effect.simplified()
               : VttPlacement::cueSettingsFor(line.SubtitleString(), effect, area);
}

void appendCue(QString &out, const SubtitleModel &line, TextMarkup markup, const PlayArea &area)
{
    // The name must fit on one row, and an arrow in it would make the identifier row look like the
    // timing row.
    const QString actor =
        line.actor().simplified().replace(QStringLiteral("-->"), QStringLiteral("->"));
    if (markup == TextMarkup::WebVtt && !actor.isEmpty())
        out += actor + u'\n';
    // A cue that ends before it starts is dropped by players: it lasts no time instead.
    const qint64 from = TimeCode::convertStringTosmTime(line.FromTime());
    out += timeText(from);
    out += QStringLiteral(" --> ");
    out += timeText(std::max(from, TimeCode::convertStringTosmTime(line.ToTime())));
    if (const QString settings = settingsOf(line, markup, area); !settings.isEmpty())
        out += u' ' + settings;
    out += u'\n';
    QString text = cueText(line, markup);
    // A speaker "Anna" gives "<v Anna>Hello". The tag needs no end tag because it covers the whole
    // cue.
    if (markup != TextMarkup::WebVtt && !actor.isEmpty() && !text.isEmpty())
        text.prepend(QStringLiteral("<v %1>").arg(VttTags::escaped(actor)));
    if (!text.isEmpty())
        out += text + u'\n';
}

} // namespace

std::optional<qint64> readTime(QStringView text)
{
    // [hours:]mm:ss.ttt: any number of hour digits, exactly two minute and second
    // digits (below 60) and three of milliseconds.
    const auto digitsAt = [&text](qsizetype at, qsizetype count) -> std::optional<int> {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            if (i >= text.size() || !(text.at(i) >= u'0' && text.at(i) <= u'9'))
                return std::nullopt;
            value = value * 10 + (text.at(i).unicode() - u'0');
        }
        return value;
    };
    // Places are counted from the end, because only the hours vary in length. Nine characters, as
    // in "01:02.345", is the shortest form.
    const qsizetype size = text.size();
    if (size < 9 || text.at(size - 4) != u'.' || text.at(size - 7) != u':')
        return std::nullopt;
    const std::optional<int> ms = digitsAt(size - 3, 3);
    const std::optional<int> seconds = digitsAt(size - 6, 2);
    const std::optional<int> minutes = digitsAt(size - 9, 2);
    if (!ms || !seconds || !minutes || *seconds > 59 || *minutes > 59)
        return std::nullopt;
    qint64 hours = 0;
    // Ten characters leave room for the colon but no hour digit, as in ":01:02.345", and are
    // refused.
    if (size > 9) {
        if (text.at(size - 10) != u':' || size == 10)
            return std::nullopt;
        for (qsizetype i = 0; i < size - 10; ++i) {
            // The bound on hours stops a long run of digits before the count can overflow.
            if (!(text.at(i) >= u'0' && text.at(i) <= u'9') || hours > TimeCode::maxMs)
                return std::nullopt;
            hours = hours * 10 + (text.at(i).unicode() - u'0');
        }
    }
    // "01:02:03.456" gives ((1 * 60 + 2) * 60 + 3) * 1000 + 456 = 3723456.
    return ((hours * 60 + *minutes) * 60 + *seconds) * 1000 + *ms;
}

QString timeText(qint64 ms)
{
    // The clamp comes first, because the hours get just two places in the buffer.
    ms = TimeCode::clampedMs(ms);
    char16_t text[12];
    // Fills the field from its last digit back, so short values get leading zeros: 7 in three
    // places is "007".
    const auto put = [&text](int at, qint64 value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, ms / TimeCode::msPerHour, 2);
    text[2] = u':';
    put(3, ms / 60000 % 60, 2);
    text[5] = u':';
    put(6, ms / 1000 % 60, 2);
    text[8] = u'.';
    put(9, ms % 1000, 3);
    // The length is given because the buffer has no terminating null.
    return QString(reinterpret_cast<const QChar *>(text), 12);
}

// Kept sections can also come from other formats; the first row tells which of them belong in a
// WebVTT file.
bool isVttBlock(const KeptSection &section)
{
    if (section.rows.isEmpty())
        return false;
    const QString &head = section.rows.front();
    return startsWithWord(head, u"WEBVTT") || startsWithWord(head, u"NOTE") ||
           startsWithWord(head, u"STYLE") || startsWithWord(head, u"REGION");
}

ReadOutcome parse(QStringView text, SubtitleData &data, QList<qsizetype> *skippedRows)
{
    return Reader(text, data, skippedRows).read();
}

QString write(const SubtitleData &data)
{
    QString out;
    out.reserve(data.array.size() * 64);
    const auto header = std::find_if(data.keptSections.begin(), data.keptSections.end(),
                                     [](const KeptSection &section) {
                                         // value(0) gives an empty string for a section without
                                         // rows, where front() would have nothing to return.
                                         return startsWithWord(section.rows.value(0), u"WEBVTT");
                                     });
    const bool hasHeader = header != data.keptSections.end();
    out += hasHeader ? header->rows.join(u'\n') : QStringLiteral("WEBVTT");
    out += QStringLiteral("\n\n");
    // Compared by address, so the header section is not written a second time in the loop below.
    const KeptSection *headerSection = hasHeader ? &*header : nullptr;
    for (const KeptSection &section : data.keptSections) {
        if (isVttBlock(section) && &section != headerSection)
            out += section.rows.join(u'\n') + QStringLiteral("\n\n");
    }
    // Worked out once, as the script info is the same for all lines.
    const PlayArea area = PlayArea::of(data.scriptInfo);
    for (const SubtitleModel &line : data.array) {
        if (line.isComment())
            out += noteText(line) + u'\n';
        else
            appendCue(out, line, data.textMarkup, area);
        // The blank row that ends the block; the cue or note before it has already ended its own
        // last row.
        out += u'\n';
    }
    return out;
}

} // namespace VttFormat

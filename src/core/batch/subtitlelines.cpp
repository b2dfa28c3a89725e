#include "subtitlelines.h"

#include "srttimescan.h"

#include <QRegularExpression>

namespace SubtitleLinesText {
namespace {

// \d and \s follow Unicode, as in ICU expressions. Each thread compiles its own
// copies, since files are converted on several threads.
constexpr auto patternOptions = QRegularExpression::UseUnicodePropertiesOption;

// The text of an entry runs up to the first line break followed by a digit; that
// digit is consumed, so the next match starts after it.
const QRegularExpression &srtEntryPattern()
{
    thread_local const QRegularExpression pattern(
        QStringLiteral(
            R"(([\d]*?)\s*(\d+:\d{2}:\d{2},\d{3})\s*-->\s*(\d{2,}?:\d+:\d+,\d{3})\s*([\s\S]*?)\n\d)"),
        patternOptions);
    return pattern;
}

const QRegularExpression &dialoguePattern()
{
    thread_local const QRegularExpression pattern(QStringLiteral("Dialogue\\s*:\\s*([^\\r\\n]*)"),
                                                  patternOptions);
    return pattern;
}

QString trimmedCapture(const QRegularExpressionMatch &match, int group)
{
    return match.capturedView(group).trimmed().toString();
}

// Spaces and tabs only, unlike QString::trimmed().
QString trimmedBlanks(const QString &text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// Position of the |n|-th comma (from 1) of |text|, or -1.
qsizetype nthComma(QStringView text, int n)
{
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
        at = text.indexOf(u',', at + 1);
        if (at < 0)
            return -1;
    }
    return at;
}

// Appends the line of one Dialogue row's value (after "Dialogue:"); false when
// the row has fewer than ten fields.
bool appendDialogue(QStringView value, SubtitleLines *lines)
{
    const qsizetype textStart = nthComma(value, 9);
    if (textStart < 0)
        return false;
    const QList<QStringView> fields = value.left(textStart).split(u',');
    QString start = fields.at(1).toString();
    start.remove(QLatin1String("Marked="));
    start = trimmedBlanks(start).replace(u'.', u',');
    lines->starts.append(srtTimeFromAss(start));
    lines->ends.append(srtTimeFromAss(fields.at(2).toString().replace(u'.', u',')));
    lines->styles.append(fields.at(3).toString());
    lines->texts.append(value.mid(textStart + 1)
                            .trimmed()
                            .toString()
                            .replace(QLatin1String("\\N"), QLatin1String("\r\n")));
    return true;
}

// The shortest SRT time the ASS form can be sliced from.
constexpr qsizetype minimumSrtTime = 11;

// Appends the ASS form of |srtTime| (see assTimeFromSrt); nothing when it is too short.
void appendAssTime(QString &out, QStringView srtTime)
{
    if (srtTime.size() < minimumSrtTime)
        return;
    const qsizetype from = out.size();
    const qsizetype colon = srtTime.indexOf(u':');
    if (colon < 0) {
        out.append(srtTime.mid(1, 10));
    } else {
        // "00" and "05" lose their first digit, "10" and "123" keep theirs.
        const qsizetype hourStart = (colon >= 2 && srtTime.at(0) == u'0') ? 1 : 0;
        out.append(srtTime.mid(hourStart, colon - hourStart)).append(srtTime.mid(colon, 9));
    }
    for (qsizetype i = from; i < out.size(); ++i) {
        if (out.at(i) == u',')
            out[i] = u'.';
    }
}

// Appends |text| with every CR LF written as "\\N".
void appendWithAssBreaks(QString &out, QStringView text)
{
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u"\r\n"); at >= 0; at = text.indexOf(u"\r\n", from)) {
        out.append(text.mid(from, at - from)).append(QLatin1String("\\N"));
        from = at + 2;
    }
    out.append(text.mid(from));
}

} // namespace

bool readSrt(const QString &text, SubtitleLines *lines)
{
    // The appended break and digit make the last entry end like all the others.
    const QString subject = text + QStringLiteral("\r\n8");
    SubtitleLines read;
    const qsizetype expected = subject.count(QLatin1String("-->"));
    read.starts.reserve(expected);
    read.ends.reserve(expected);
    read.texts.reserve(expected);
    for (const QRegularExpressionMatch &match : srtEntryPattern().globalMatch(subject)) {
        read.ends.append(trimmedCapture(match, 3));
        read.texts.append(trimmedCapture(match, 4));
    }
    // The start times: (\d+:\d+:\d+,\d+)\s*-->\s*(\d+:\d+:\d+,\d+)\s* matched over the
    // same text, group 1 (which holds no white space to trim).
    for (const QStringView start : SrtTimeScan::startTimes(subject))
        read.starts.append(start.toString());
    if (read.starts.size() != read.ends.size())
        return false;
    *lines = std::move(read);
    return true;
}

SubtitleLines readAss(const QString &text, qsizetype *skippedRows)
{
    SubtitleLines lines;
    for (const QRegularExpressionMatch &match : dialoguePattern().globalMatch(text)) {
        if (!appendDialogue(match.capturedView(1), &lines))
            ++*skippedRows;
    }
    return lines;
}

QString srtTimeFromAss(QString assTime)
{
    // ASS hours have one digit as a rule; a longer hour is already wide enough.
    if (assTime.indexOf(u':') < 2)
        assTime.prepend(u'0');
    return assTime + u'0';
}

QString assTimeFromSrt(const QString &srtTime)
{
    QString time;
    appendAssTime(time, srtTime);
    return time;
}

QString writeSrt(const SubtitleLines &lines)
{
    QString out;
    out.reserve(lines.starts.size() * 64);
    for (qsizetype i = 0; i < lines.starts.size(); ++i) {
        out.append(QString::number(i + 1)).append(QLatin1String("\r\n"));
        out.append(lines.starts.at(i)).append(QLatin1String(" --> ")).append(lines.ends.at(i));
        out.append(QLatin1String("\r\n")).append(lines.texts.at(i));
        out.append(QLatin1String("\r\n\r\n"));
    }
    return out;
}

QString writeAss(const SubtitleLines &lines, const QString &header, qsizetype *skippedRows)
{
    const QString defaultStyle = QStringLiteral("Default");
    QString out = header;
    qsizetype textSize = 0;
    for (const QString &text : lines.texts)
        textSize += text.size();
    out.reserve(header.size() + textSize + lines.starts.size() * 72);
    for (qsizetype i = 0; i < lines.starts.size(); ++i) {
        if (lines.starts.at(i).size() < minimumSrtTime ||
            lines.ends.at(i).size() < minimumSrtTime) {
            ++*skippedRows;
            continue;
        }
        out.append(QLatin1String("Dialogue: 0,"));
        appendAssTime(out, lines.starts.at(i));
        out.append(u',');
        appendAssTime(out, lines.ends.at(i));
        out.append(u',').append(lines.styles.isEmpty() ? defaultStyle : lines.styles.at(i));
        out.append(QLatin1String(",,0000,0000,0000,,"));
        appendWithAssBreaks(out, lines.texts.at(i));
        out.append(QLatin1String("\r\n"));
    }
    return out;
}

} // namespace SubtitleLinesText

#include "subtitlelines.h"

#include <QRegularExpression>

namespace SubtitleLinesText {
namespace {

// \d and \s follow Unicode, as in ICU expressions.
constexpr auto patternOptions = QRegularExpression::UseUnicodePropertiesOption;

// The text of an entry runs up to the first line break followed by a digit; that
// digit is consumed, so the next match starts after it.
const QRegularExpression &srtEntryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(([\d]*?)\s*(\d+:\d{2}:\d{2},\d{3})\s*-->\s*(\d{2,}?:\d+:\d+,\d{3})\s*([\s\S]*?)\n\d)"),
        patternOptions);
    return pattern;
}

const QRegularExpression &srtTimePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((\d+:\d+:\d+,\d+)\s*-->\s*(\d+:\d+:\d+,\d+)\s*)"), patternOptions);
    return pattern;
}

const QRegularExpression &dialoguePattern()
{
    static const QRegularExpression pattern(QStringLiteral("Dialogue\\s*:\\s*([^\\r\\n]*)"),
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
    lines->texts.append(
        value.mid(textStart + 1).trimmed().toString().replace(QLatin1String("\\N"),
                                                              QLatin1String("\r\n")));
    return true;
}

} // namespace

bool readSrt(const QString &text, SubtitleLines *lines)
{
    // The appended break and digit make the last entry end like all the others.
    const QString subject = text + QStringLiteral("\r\n8");
    SubtitleLines read;
    for (const QRegularExpressionMatch &match : srtEntryPattern().globalMatch(subject)) {
        read.ends.append(trimmedCapture(match, 3));
        read.texts.append(trimmedCapture(match, 4));
    }
    for (const QRegularExpressionMatch &match : srtTimePattern().globalMatch(subject))
        read.starts.append(trimmedCapture(match, 1));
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
    if (srtTime.size() < 11)
        return {};
    QString time;
    const qsizetype colon = srtTime.indexOf(u':');
    if (colon < 0) {
        time = srtTime.mid(1, 10);
    } else {
        // "00" and "05" lose their first digit, "10" and "123" keep theirs.
        const bool padded = colon >= 2 && srtTime.at(0) == u'0';
        time = srtTime.mid(padded ? 1 : 0, colon - (padded ? 1 : 0)) + srtTime.mid(colon, 9);
    }
    return time.replace(u',', u'.');
}

QString writeSrt(const SubtitleLines &lines)
{
    QString out;
    for (qsizetype i = 0; i < lines.starts.size(); ++i) {
        out += QString::number(i + 1) + QLatin1String("\r\n") + lines.starts.at(i)
               + QLatin1String(" --> ") + lines.ends.at(i) + QLatin1String("\r\n")
               + lines.texts.at(i) + QLatin1String("\r\n\r\n");
    }
    return out;
}

QString writeAss(const SubtitleLines &lines, const QString &header, qsizetype *skippedRows)
{
    const QString defaultStyle = QStringLiteral("Default");
    QString out = header;
    for (qsizetype i = 0; i < lines.starts.size(); ++i) {
        const QString start = assTimeFromSrt(lines.starts.at(i));
        const QString end = assTimeFromSrt(lines.ends.at(i));
        if (start.isEmpty() || end.isEmpty()) {
            ++*skippedRows;
            continue;
        }
        QString text = lines.texts.at(i);
        text.replace(QLatin1String("\r\n"), QLatin1String("\\N"));
        out += QLatin1String("Dialogue: 0,") + start + u',' + end + u','
               + (lines.styles.isEmpty() ? defaultStyle : lines.styles.at(i))
               + QLatin1String(",,0000,0000,0000,,") + text + QLatin1String("\r\n");
    }
    return out;
}

} // namespace SubtitleLinesText

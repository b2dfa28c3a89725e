#include "subtitlelines.h"

#include "formats/assformat.h"
#include "formats/srtformat.h"

namespace SubtitleLinesText {
namespace {

// Comment lines (translator notes, karaoke templates) are no spoken text: a batch
// conversion leaves them out.
bool isCarriedOver(const SubtitleModel &line)
{
    return !line.isComment();
}

// The batch form of the lines |array| holds: times in the SRT layout (a full stop
// before the milliseconds made a comma), texts with their line breaks.
SubtitleLines linesOf(const LineList &array, bool withStyles)
{
    SubtitleLines lines;
    lines.starts.reserve(array.size());
    lines.ends.reserve(array.size());
    lines.texts.reserve(array.size());
    for (const SubtitleModel &line : array) {
        if (!isCarriedOver(line))
            continue;
        lines.starts.append(line.FromTime().replace(u'.', u','));
        lines.ends.append(line.ToTime().replace(u'.', u','));
        lines.texts.append(line.SubtitleString());
        if (withStyles)
            lines.styles.append(line.StyleName());
    }
    return lines;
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

} // namespace

SubtitleLines readSrt(const QString &text)
{
    LineList array;
    SrtFormat::parseSRT(text, array);
    return linesOf(array, false);
}

SubtitleLines readAss(const QString &text, qsizetype *skippedRows)
{
    SubtitleData data;
    QList<qsizetype> skipped;
    AssFormat::parseASS(text, data, &skipped);
    *skippedRows += skipped.size();
    return linesOf(data.array, true);
}

QString rewriteAss(const QString &text, qsizetype *skippedRows)
{
    SubtitleData data;
    QList<qsizetype> skipped;
    AssFormat::parseASS(text, data, &skipped);
    *skippedRows += skipped.size();
    return AssFormat::write(data);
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
        out.append(u',').append(lines.styles.isEmpty() ? defaultStyle
                                                       : AssFormat::columnText(lines.styles.at(i)));
        out.append(QLatin1String(",,0000,0000,0000,,"));
        out.append(AssFormat::getFormatAssSub(lines.texts.at(i)));
        out.append(QLatin1String("\r\n"));
    }
    return out;
}

} // namespace SubtitleLinesText

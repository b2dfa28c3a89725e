/*
 * Converts between TTML and subtitle lines. Reading walks the XML stream once, forwards: the tt
 * element sets the frame rate, which must be known before the first p, then the times of a p
 * become milliseconds and its text is gathered. A stack of span styles runs along with the text,
 * and a change of style becomes an ASS override block. Writing goes the other way: a line's text
 * is cut into runs, and a styled run becomes a span.
 */
#include "ttmlformat.h"

#include "model/timecode.h"
#include "textruns.h"
#include "vttformat.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace TtmlFormat {
namespace {

// Styling and parameter attributes are looked up by these names, not by prefix, so a file may bind
// any prefix to them; the text must match to the letter.
const QString ttNamespace = QStringLiteral("http://www.w3.org/ns/ttml");
const QString styleNamespace = QStringLiteral("http://www.w3.org/ns/ttml#styling");
const QString parameterNamespace = QStringLiteral("http://www.w3.org/ns/ttml#parameter");

// Milliseconds for a clock or offset time, or nothing for text of neither form, the empty text of
// an absent attribute included.
std::optional<qint64> timeMs(QStringView text, double frameRate)
{
    // Groups 4 and 5 exclude each other: a fraction with its point (".500"), or a count of frames
    // after a third colon.
    static const QRegularExpression clock(
        QStringLiteral("^(\\d+):(\\d{2}):(\\d{2})(?:(\\.\\d+)|:(\\d+(?:\\.\\d+)?))?$"));
    // The unit m may stand before ms, because the closing anchor makes "1500ms" fail as minutes
    // and go on to ms.
    static const QRegularExpression offset(QStringLiteral("^(\\d+(?:\\.\\d+)?)(h|m|s|ms|f)$"));
    text = text.trimmed();
    if (const QRegularExpressionMatch match = clock.match(text); match.hasMatch()) {
        double seconds = match.capturedView(1).toDouble() * 3600 +
                         match.capturedView(2).toDouble() * 60 + match.capturedView(3).toDouble();
        if (match.hasCaptured(4))
            seconds += match.capturedView(4).toDouble();
        // Frames are a share of a second: "00:00:01:12" at 30 gives 1 + 12 / 30 = 1.4 s, so 1400
        // ms.
        if (match.hasCaptured(5))
            seconds += match.capturedView(5).toDouble() / frameRate;
        // Capped while still a double, because a long run of digits could give a value that no
        // qint64 holds.
        return std::llround(std::min(seconds * 1000, double(TimeCode::maxMs)));
    }
    if (const QRegularExpressionMatch match = offset.match(text); match.hasMatch()) {
        const double value = match.capturedView(1).toDouble();
        const QStringView unit = match.capturedView(2);
        // At 30 frames a second "2f" is 2 * 1000 / 30 = 66.67, rounded below to 67 ms.
        const double ms = unit == u"h"    ? value * 3600000
                          : unit == u"m"  ? value * 60000
                          : unit == u"s"  ? value * 1000
                          : unit == u"ms" ? value
                                          : value * 1000 / frameRate;
        return std::llround(std::min(ms, double(TimeCode::maxMs)));
    }
    return std::nullopt;
}

struct SpanStyle
{
    bool italic = false;
    bool bold = false;
    bool underline = false;
    QString colour;
};

// "#RRGGBB" or "#RRGGBBAA" as an ASS colour; empty for any other.
QString assColour(QStringView colour)
{
    if (!colour.startsWith(u'#') || (colour.size() != 7 && colour.size() != 9))
        return {};
    // ASS puts blue first and red last: "#FF8000" becomes "&H0080FF&". The alpha digits of the
    // longer form are dropped.
    const QStringView rgb = colour.sliced(1, 6);
    return QStringLiteral("&H%1%2%3&")
        .arg(rgb.sliced(4, 2), rgb.sliced(2, 2), rgb.sliced(0, 2))
        .toUpper();
}

// The override block that leads from one style to the other, or nothing when they agree. Plain to
// italic red gives "{\i1\c&H0000FF&}"; closing that span swaps the arguments and gives "{\i0\c}",
// where the bare \c goes back to the colour of the line's style.
QString blockFor(const SpanStyle &from, const SpanStyle &to)
{
    QString tags;
    if (from.italic != to.italic)
        tags += to.italic ? u"\\i1" : u"\\i0";
    if (from.bold != to.bold)
        tags += to.bold ? u"\\b1" : u"\\b0";
    if (from.underline != to.underline)
        tags += to.underline ? u"\\u1" : u"\\u0";
    if (from.colour != to.colour)
        tags += QStringLiteral("\\c") + to.colour;
    return tags.isEmpty() ? QString() : u'{' + tags + u'}';
}

class Reader
{
public:
    Reader(QStringView text, SubtitleData &data) : m_xml(text.toString()), m_data(data) {}

    ReadOutcome read()
    {
        // Elements are matched by local name wherever they stand. readParagraph consumes
        // everything up to its own end tag, so this loop goes on behind it.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (!m_xml.isStartElement())
                continue;
            if (m_xml.name() == u"tt")
                readFrameRate();
            else if (m_xml.name() == u"p" && !readParagraph())
                break;
        }
        // An error found here comes first; a false from readParagraph without one means that the
        // XML broke, which the next test reports.
        if (!m_error.isEmpty())
            return {m_error, {}};
        if (m_xml.hasError())
            return {QStringLiteral("第 %1 行：XML 无法解析（%2）")
                        .arg(m_xml.lineNumber())
                        .arg(m_xml.errorString()),
                    {}};
        if (!m_sawRoot)
            return {QStringLiteral("第 1 行：不是 TTML 文件（没有 <tt> 元素）"), {}};
        return {};
    }

private:
    void readFrameRate()
    {
        m_sawRoot = true;
        const QStringView rate =
            m_xml.attributes().value(parameterNamespace, QLatin1String("frameRate"));
        // The rate is a divisor in timeMs, so a zero, negative or unreadable value leaves the
        // default.
        if (!rate.isEmpty() && rate.toDouble() > 0)
            m_frameRate = rate.toDouble();
    }

    bool readParagraph()
    {
        const qint64 row = m_xml.lineNumber();
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const std::optional<qint64> begin =
            timeMs(attributes.value(QLatin1String("begin")), m_frameRate);
        std::optional<qint64> end = timeMs(attributes.value(QLatin1String("end")), m_frameRate);
        // dur counts only when end is absent or unreadable: begin "1s" with dur "500ms" ends at
        // 1500.
        if (!end && begin && attributes.hasAttribute(QLatin1String("dur"))) {
            if (const std::optional<qint64> duration =
                    timeMs(attributes.value(QLatin1String("dur")), m_frameRate))
                end = *begin + *duration;
        }
        if (!begin || !end) {
            m_error = QStringLiteral("第 %1 行：<p> 缺少可读的 begin 和 end").arg(row);
            return false;
        }
        QString text;
        // The last entry is the style in force. The plain one at the bottom is never taken off, so
        // last() always has something to return.
        QList<SpanStyle> styles{SpanStyle{}};
        // depth counts the open elements, p itself included, so the loop stops at the matching end
        // tag; atEnd() stops it when the XML breaks off.
        for (int depth = 1; depth > 0 && !m_xml.atEnd();) {
            m_xml.readNext();
            if (m_xml.isCharacters()) {
                text += m_xml.text().toString().simplified().isEmpty() && m_xml.isWhitespace()
                            ? QString()
                            : m_xml.text().toString().replace(u'\n', u' ');
            } else if (m_xml.isStartElement()) {
                ++depth;
                if (m_xml.name() == u"br")
                    text += QStringLiteral("\r\n");
                else if (m_xml.name() == u"span") {
                    // Starts from the enclosing style, so a span inherits what it does not name.
                    SpanStyle style = spanStyle(styles.last());
                    text += blockFor(styles.last(), style);
                    styles.append(style);
                }
            } else if (m_xml.isEndElement()) {
                --depth;
                if (m_xml.name() == u"span" && styles.size() > 1) {
                    const SpanStyle closed = styles.takeLast();
                    text += blockFor(closed, styles.last());
                }
            }
        }
        // The unfinished line is left out, and m_error stays empty so that read() gives the
        // parser's message and row.
        if (m_xml.hasError())
            return false;
        // Trimming removes the indentation around the text, and with it the line breaks of a br at
        // either end.
        addLine(*begin, *end, text.trimmed());
        return true;
    }

    SpanStyle spanStyle(SpanStyle style) const
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // An absent attribute keeps the inherited value, while a present one decides: "normal"
        // inside an italic span turns italic off.
        if (attributes.hasAttribute(styleNamespace, QLatin1String("fontStyle")))
            style.italic =
                attributes.value(styleNamespace, QLatin1String("fontStyle")) == u"italic";
        if (attributes.hasAttribute(styleNamespace, QLatin1String("fontWeight")))
            style.bold = attributes.value(styleNamespace, QLatin1String("fontWeight")) == u"bold";
        if (attributes.hasAttribute(styleNamespace, QLatin1String("textDecoration")))
            style.underline =
                attributes.value(styleNamespace, QLatin1String("textDecoration")) == u"underline";
        if (attributes.hasAttribute(styleNamespace, QLatin1String("color")))
            style.colour = assColour(attributes.value(styleNamespace, QLatin1String("color")));
        return style;
    }

    void addLine(qint64 from, qint64 to, const QString &text)
    {
        SubtitleModel &line = m_data.array.emplaceBack();
        line.setFromTime(TimeCode::convertTimeToString(from));
        line.setToTime(TimeCode::convertTimeToString(to));
        line.setSubtitleString(text);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QString());
    }

    QXmlStreamReader m_xml;
    SubtitleData &m_data;
    double m_frameRate = 30;
    bool m_sawRoot = false;
    QString m_error;
};

// "hh:mm:ss.mmm", as WebVTT writes its times.
QString clockTime(qint64 ms)
{
    return VttFormat::timeText(ms);
}

bool isStyled(const TextRun &run)
{
    return run.italic || run.bold || run.underline || !run.colour.isEmpty();
}

void writeRun(QXmlStreamWriter &xml, const TextRun &run)
{
    if (!isStyled(run)) {
        xml.writeCharacters(run.text);
        return;
    }
    xml.writeStartElement(QStringLiteral("span"));
    // Attributes have to be written before the characters, which close the start tag.
    if (run.italic)
        xml.writeAttribute(styleNamespace, QStringLiteral("fontStyle"), QStringLiteral("italic"));
    if (run.bold)
        xml.writeAttribute(styleNamespace, QStringLiteral("fontWeight"), QStringLiteral("bold"));
    if (run.underline)
        xml.writeAttribute(styleNamespace, QStringLiteral("textDecoration"),
                           QStringLiteral("underline"));
    if (!run.colour.isEmpty())
        xml.writeAttribute(styleNamespace, QStringLiteral("color"), run.colour);
    xml.writeCharacters(run.text);
    xml.writeEndElement();
}

void writeParagraph(QXmlStreamWriter &xml, const SubtitleModel &line, TextMarkup markup)
{
    xml.writeStartElement(QStringLiteral("p"));
    xml.writeAttribute(QStringLiteral("begin"),
                       clockTime(TimeCode::convertStringTosmTime(line.FromTime())));
    xml.writeAttribute(QStringLiteral("end"),
                       clockTime(TimeCode::convertStringTosmTime(line.ToTime())));
    bool first = true;
    for (const TextRun &run : styledRuns(assMarkupOf(line.SubtitleString(), markup)).runs) {
        // A break on the first run would open the paragraph with an empty row. Later empty runs
        // still give their br, so an empty row between two others is kept.
        if (run.breakBefore && !first)
            xml.writeEmptyElement(QStringLiteral("br"));
        first = false;
        if (!run.text.isEmpty())
            writeRun(xml, run);
    }
    xml.writeEndElement();
}

} // namespace

ReadOutcome parse(QStringView text, SubtitleData &data)
{
    // Read apart and appended only on success, so a refused document adds no lines to data.
    SubtitleData read;
    ReadOutcome outcome = Reader(text, read).read();
    if (outcome.ok())
        data.array.append(read.array);
    return outcome;
}

QString write(const SubtitleData &data)
{
    QString out;
    out.reserve(data.array.size() * 80);
    // The writer appends to out, which is also appended to directly. That works only before the
    // first element and after the document's end, since the writer holds back the end of a start
    // tag until its next write.
    QXmlStreamWriter xml(&out);
    // Formatting by hand: the writer's own would indent inside a <p> that holds spans.
    // The writer names no encoding when it writes to a string: the file is UTF-8.
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // Both declarations come before the start element that carries them. Elements written by bare
    // name, such as p and span, then fall under the default namespace, and styling attributes get
    // the tts prefix.
    xml.writeNamespace(styleNamespace, QStringLiteral("tts"));
    xml.writeDefaultNamespace(ttNamespace);
    xml.writeStartElement(ttNamespace, QStringLiteral("tt"));
    xml.writeAttribute(QStringLiteral("xml:lang"), QString());
    xml.writeCharacters(QStringLiteral("\n  "));
    xml.writeStartElement(QStringLiteral("body"));
    xml.writeCharacters(QStringLiteral("\n    "));
    xml.writeStartElement(QStringLiteral("div"));
    for (const SubtitleModel &line : data.array) {
        if (line.isComment())
            continue;
        // Indentation is written only outside p, where it cannot become part of a line's text.
        xml.writeCharacters(QStringLiteral("\n      "));
        writeParagraph(xml, line, data.textMarkup);
    }
    xml.writeCharacters(QStringLiteral("\n    "));
    xml.writeEndElement();
    xml.writeCharacters(QStringLiteral("\n  "));
    xml.writeEndElement();
    xml.writeCharacters(QStringLiteral("\n"));
    // Closes tt, the one element still open.
    xml.writeEndDocument();
    out += u'\n';
    return out;
}

} // namespace TtmlFormat

/*
 * Reads and writes BCC subtitle JSON. parse() hands the parsed object to a Reader that fills a
 * scratch SubtitleData, which is appended to the caller's only once the whole text is accepted, so
 * a refusal leaves the caller's data as it was. Members other than body travel as a kept section:
 * Reader stores it under keptSectionHeading(), and keptHeader() finds it again for document().
 * write() is document() plus the size limit.
 */
#include "bccformat.h"

#include "model/timecode.h"
#include "textruns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace BccFormat {
namespace {

// The bytes before the offset give both numbers: their newlines the row, and what follows the last
// newline the column, counted in UTF-16 units. With "{\n  x" and offset 4 that is row 2, column 3.
// On the first row lastIndexOf() gives -1, so the slice starts at 0.
QString rowAndColumn(QStringView text, qsizetype offset)
{
    // The parser's offset counts UTF-8 bytes.
    const QByteArray bytes = text.toUtf8();
    const QByteArray before = bytes.left(offset);
    const qsizetype row = before.count('\n') + 1;
    const qsizetype column =
        QString::fromUtf8(before.sliced(before.lastIndexOf('\n') + 1)).size() + 1;
    return QStringLiteral("第 %1 行第 %2 列").arg(row).arg(column);
}

// Stands in when no kept section holds a readable header.
QJsonObject defaultHeader()
{
    return QJsonObject{{QStringLiteral("font_size"), 0.4},
                       {QStringLiteral("font_color"), QStringLiteral("#FFFFFF")},
                       {QStringLiteral("background_alpha"), 0.5},
                       {QStringLiteral("background_color"), QStringLiteral("#9C27B0")},
                       {QStringLiteral("Stroke"), QStringLiteral("none")}};
}

const QString bodyKey = QStringLiteral("body");

// None for a member that is missing, not a number, negative or not finite; otherwise rounded
// milliseconds, so 62.005 gives 62005. The cap is applied while the value is still a double, so
// llround() never gets a number too large for qint64.
std::optional<qint64> secondsAt(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0)
        return std::nullopt;
    // Beyond the latest time a line can have, a time is that time.
    return qint64(std::llround(std::min(value.toDouble() * 1000, double(TimeCode::maxMs))));
}

class Reader
{
public:
    explicit Reader(SubtitleData &data) : m_data(data) {}

    ReadOutcome read(const QJsonObject &root)
    {
        // A missing body gives an undefined value, which is no array either, so one test refuses
        // both.
        const QJsonValue body = root.value(bodyKey);
        if (!body.isArray())
            return {QStringLiteral("body：缺少字幕数组"), {}};
        QJsonObject header = root;
        header.remove(bodyKey);
        // Two rows, the heading and the compact JSON: keptHeader() looks for exactly that shape.
        m_data.keptSections.append(
            KeptSection{{keptSectionHeading(),
                         QString::fromUtf8(QJsonDocument(header).toJson(QJsonDocument::Compact))}});
        const QJsonArray entries = body.toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // The first bad entry ends the reading. Lines already added stay in m_data, which is
            // why parse() passes a scratch object.
            if (const QString error = readEntry(entries.at(i), i); !error.isEmpty())
                return {error, {}};
        }
        return {{}, m_warnings};
    }

private:
    // Returns the error, or an empty string once the line is added. index counts from 0, so the
    // fourth entry is body[3].
    QString readEntry(const QJsonValue &value, qsizetype index)
    {
        const QString path = QStringLiteral("body[%1]").arg(index);
        if (!value.isObject())
            return path + QStringLiteral("：不是对象");
        const QJsonObject entry = value.toObject();
        std::optional<qint64> from = secondsAt(entry, QStringLiteral("from"));
        std::optional<qint64> to = secondsAt(entry, QStringLiteral("to"));
        if (!from)
            return path + QStringLiteral(".from：须为不小于 0 的秒数");
        if (!to)
            return path + QStringLiteral(".to：须为不小于 0 的秒数");
        const QJsonValue content = entry.value(QStringLiteral("content"));
        if (!content.isString())
            return path + QStringLiteral(".content：须为文字");
        // The member may be absent, but a null is refused just as a string is.
        const QJsonValue location = entry.value(QStringLiteral("location"));
        if (!location.isUndefined() && !location.isDouble())
            return path + QStringLiteral(".location：须为数字");
        if (*from > *to) {
            std::swap(*from, *to);
            m_warnings.append(path + QStringLiteral("：from 晚于 to，已对调"));
        }
        // toInt(2) gives 2 for an absent location and also for one with a fraction, such as 8.5.
        addLine(*from, *to, content.toString(), location.toInt(2));
        return {};
    }

    void addLine(qint64 from, qint64 to, QString text, int location)
    {
        SubtitleModel &line = m_data.array.emplaceBack();
        line.setFromTime(TimeCode::convertTimeToString(from));
        line.setToTime(TimeCode::convertTimeToString(to));
        // Folding to \n first keeps an existing \r\n from becoming \r\r\n.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\n', QStringLiteral("\r\n"));
        // 8 becomes a leading {\an8}. 2 needs no tag, since document() writes 2 for a text without
        // an alignment; a number outside 1 to 9 is dropped.
        if (location >= 1 && location <= 9 && location != 2)
            text.prepend(QStringLiteral("{\\an%1}").arg(location));
        line.setSubtitleString(text);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QString());
    }

    SubtitleData &m_data;
    QStringList m_warnings;
};

QJsonObject keptHeader(const SubtitleData &data)
{
    for (const KeptSection &section : data.keptSections) {
        // The first section of this shape whose JSON is an object wins. One that does not parse is
        // passed over, and the search goes on.
        if (section.rows.size() == 2 && section.rows.front() == keptSectionHeading()) {
            const QJsonDocument kept = QJsonDocument::fromJson(section.rows.at(1).toUtf8());
            if (kept.isObject())
                return kept.object();
        }
    }
    return defaultHeader();
}

// Seconds with up to three decimals, as exact as the milliseconds: 62005 is 62.005.
void appendSeconds(QByteArray &out, qint64 ms)
{
    ms = qMax<qint64>(0, ms);
    out += QByteArray::number(ms / 1000);
    int fraction = int(ms % 1000);
    if (fraction == 0)
        return;
    int digits = 3;
    // Each zero dropped also narrows the width, so the padding below puts back just the leading
    // zeros: 1050 has the fraction 50, which becomes 5 with width 2 and gives 1.05. A zero
    // fraction must have returned before this, or the loop would not end.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    out += '.';
    out += QByteArray::number(fraction).rightJustified(digits, '0');
}

// |text| as a JSON string, in UTF-8.
void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    // Going byte by byte is enough: the characters that need an escape are all below 0x80, so the
    // bytes of longer UTF-8 sequences pass through unchanged.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: a byte from 0x80 up would be negative there
            // and be taken for a control character.
            if (uchar(c) < 0x20) {
                out += "\\u00";
                out += QByteArray::number(uchar(c), 16).rightJustified(2, '0');
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

QString keptSectionHeading()
{
    return QStringLiteral("BCC");
}

ReadOutcome parse(QStringView text, SubtitleData &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return {QStringLiteral("%1：JSON 无法解析（%2）")
                    .arg(rowAndColumn(text, error.offset), error.errorString()),
                {}};
    if (!document.isObject())
        return {QStringLiteral("$：须为 JSON 对象"), {}};
    SubtitleData read;
    ReadOutcome outcome = Reader(read).read(document.object());
    if (!outcome.ok())
        return outcome;
    data.array.append(read.array);
    data.keptSections.append(read.keptSections);
    return outcome;
}

QByteArray document(const SubtitleData &data, int *removedTags)
{
    // The header goes through QJsonDocument; the body, most of the file, is spelt
    // here (a QJsonObject a line costs several times the whole conversion), one
    // entry a row, with members in the order the site writes them.
    QByteArray header = QJsonDocument(keptHeader(data)).toJson(QJsonDocument::Compact);
    header.chop(1); // the closing brace
    QByteArray out;
    out.reserve(header.size() + data.array.size() * 96);
    out += header;
    // A header without members is a lone brace by now, and a comma after it would be invalid JSON.
    out += header.size() > 1 ? ",\"body\":[" : "\"body\":[";
    int removed = 0;
    // Comment lines are skipped, so a line's position in the array cannot tell whether a comma is
    // due.
    bool first = true;
    for (const SubtitleModel &line : data.array) {
        if (line.isComment())
            continue;
        const StyledText styled = styledRuns(assMarkupOf(line.SubtitleString(), data.textMarkup));
        removed += tagCount(line.SubtitleString(), data.textMarkup);
        out += first ? "\n{\"from\":" : ",\n{\"from\":";
        first = false;
        appendSeconds(out, TimeCode::convertStringTosmTime(line.FromTime()));
        out += ",\"to\":";
        appendSeconds(out, TimeCode::convertStringTosmTime(line.ToTime()));
        out += ",\"location\":";
        out += QByteArray::number(styled.alignment.value_or(2));
        out += ",\"content\":";
        appendJsonString(out, plainTextOf(styled));
        out += '}';
    }
    out += "\n]}\n";
    if (removedTags)
        *removedTags = removed;
    return out;
}

// error must point to a string; it is set only on failure. The check needs the finished bytes, so
// removedTags is filled even when the result is refused. A file of exactly sizeLimit bytes still
// passes.
std::optional<QByteArray> write(const SubtitleData &data, QString *error, int *removedTags)
{
    QByteArray bytes = document(data, removedTags);
    if (bytes.size() > sizeLimit) {
        *error = QStringLiteral("B站字幕文件不能超过 %1 MB，这份有 %2 MB")
                     .arg(sizeLimit / (1024 * 1024))
                     .arg(double(bytes.size()) / (1024 * 1024), 0, 'f', 1);
        return std::nullopt;
    }
    return bytes;
}

} // namespace BccFormat

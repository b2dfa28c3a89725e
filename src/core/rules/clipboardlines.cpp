/*
 * Moves lines to and from clipboard text by delegating to the two format modules. For pasted text
 * it first looks for an event row and picks the ASS reader if there is one, else the SRT reader.
 */
#include "clipboardlines.h"

#include "formats/assformat.h"
#include "formats/srtformat.h"

#include <QRegularExpression>

namespace ClipboardLines {
namespace {

bool hasEventRows(QStringView text)
{
    // The multiline option lets ^ match at the start of any row, so an event row is found below
    // other text too.
    static const QRegularExpression eventRow(QStringLiteral("^\\s*(Dialogue|Comment)\\s*:"),
                                             QRegularExpression::MultilineOption |
                                                 QRegularExpression::CaseInsensitiveOption);
    return eventRow.match(text).hasMatch();
}

} // namespace

QString srtText(const LineList &lines)
{
    return SrtFormat::write(lines);
}

QString assEventRows(const LineList &lines)
{
    QString rows;
    AssFormat::appendDialogues(rows, lines, 0, lines.size());
    return rows;
}

LineList parse(QStringView text)
{
    if (hasEventRows(text)) {
        // Rows copied without their heading read as events all the same.
        SubtitleData data;
        // The heading is put in front even when the text brings its own.
        AssFormat::parseASS(QStringLiteral("[Events]\r\n") + text.toString(), data);
        // Styles or script values read along the way are dropped with the local data.
        return data.array;
    }
    LineList lines;
    SrtFormat::parseSRT(text, lines);
    return lines;
}

} // namespace ClipboardLines

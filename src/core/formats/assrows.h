#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <array>

// What the ASS reader knows of a script's rows: headings and their sections, row
// prefixes, the columns of event rows; and the comment row the writer puts first.
namespace AssRows {

// The comment row the writer puts first in [Script Info]; the reader leaves it out
// of the script's own comment rows.
constexpr QStringView ownCommentRow = u"; Quorvane 2012 with Miravel";

QString withoutStars(QStringView text);

// The name of a Style row's name field: its stars removed, and the blanks they
// leave at its start, which the blank the writer puts after "Style:" would join.
QString styleName(QStringView field);

// getSubTitle: the rest of |row| after |key| when the row begins with it
// in any letter case, trimmed; otherwise "".
QString getSubTitle(QStringView row, QLatin1StringView key);

// "Style:" or "Dialogue:": the trimmed row holds the prefix with exact letter case
// and begins with it in any letter case.
bool hasRowPrefix(QStringView trimmedRow, QLatin1StringView prefix);

// The number a Layer or margin field begins with: 0 when none, negative as 0.
qint64 leadingCount(QStringView field);

// The columns of an [Events] Format row that a line keeps.
enum class EventColumn { Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text };
constexpr int eventColumnCount = 10;

// Where each column sits in an event row, from its section's Format row.
struct EventLayout
{
    int fieldCount = eventColumnCount;
    std::array<int, eventColumnCount> position = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; // -1: none

    static EventLayout fromFormat(QStringView columns);
};

enum class Section { None, ScriptInfo, Styles, SsaStyles, Events, Kept };

// A heading row: "[Name]", whatever section it stands in. Only the rows of [Fonts]
// and [Graphics] are encoded data that may itself start with "[" and end with "]":
// there a bracketed row that follows another row of the section heads a section only
// when it holds a character the encoding never writes (a blank or a small letter).
// The writer puts an empty row before each section, so the sections it wrote are
// found again as they were read.
bool isHeading(QStringView trimmedRow, bool amidEncodedRows);

// Sections of encoded files, whose rows may look like headings.
bool holdsEncodedRows(QStringView heading);

Section sectionOf(QStringView heading);

// Keys of [Script Info] rows that the writer writes itself or that are no header.
bool isOwnScriptInfoKey(QStringView key);

} // namespace AssRows

#pragma once

#include "model/subtitledata.h"
#include "readoutcome.h"

#include <QByteArray>
#include <QString>

// Bilibili's CC subtitles: a JSON object with the look of every line (font_size,
// font_color, background_alpha, background_color, Stroke) and its lines in body[],
// each with from and to (seconds), location (where on the picture, numbered as
// ASS's \an numbers the keypad, 2 the bottom middle) and content (plain text, "\n"
// between rows). The object's other members are kept as read, in a section that
// only this format writes; a location other than 2 becomes the line's {\anN}.
namespace BccFormat {

// The largest file written. The site publishes no figure; this one holds several
// hours of dense subtitles, far more than any video it takes needs.
inline constexpr qsizetype sizeLimit = 2 * 1024 * 1024;

// Appends to |data|. JSON that does not parse is refused with its row and column, a
// structure that is not BCC with the JSON path that failed ("body[3].from"). A line
// whose from is later than its to is read with the two swapped, and a warning.
ReadOutcome parse(QStringView text, SubtitleData &data);

// The file in UTF-8 without a byte-order mark: every tag removed from the texts
// (|removedTags| gets how many when given), comment lines left out. Fails, with
// the reason in |error|, when the result is larger than sizeLimit.
std::optional<QByteArray> write(const SubtitleData &data, QString *error,
                                int *removedTags = nullptr);
// The same bytes whatever their size.
QByteArray document(const SubtitleData &data, int *removedTags = nullptr);

// The name of the section that keeps the header members.
QString keptSectionHeading();

} // namespace BccFormat

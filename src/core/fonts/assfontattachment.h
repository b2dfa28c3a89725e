#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The text encoding of a font file in a script's [Fonts] section: a "fontname: NAME"
// row, then the bytes three at a time as four characters, each six bits plus 33
// ('!' to '`'), in rows of 80 characters; the last one or two bytes take two or three
// characters. This is the encoding libass reads.
namespace AssFontAttachment {

// The rows for the font file |font| attached as |name| (its file name, "name_0.ttf").
QStringList encode(const QString &name, const QByteArray &font);

// The encoded characters of |font|, in rows of 80.
QStringList encodeData(const QByteArray &font);

// The bytes of the data rows of one attachment (the rows after its "fontname:"
// row), blanks around each row ignored. Nothing when a row holds a character
// outside the encoding or the characters cannot end an encoding (one left over).
std::optional<QByteArray> decode(const QStringList &rows);

} // namespace AssFontAttachment

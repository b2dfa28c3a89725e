/*
 * Puts a prefix before the names a font is found by and builds the font again around them.
 * withPrefix takes the tables out of the face with HarfBuzz, has renamedTable make the new name
 * table and passes the other tables to a face builder as they are. The checksum field in head is
 * set last, since its value depends on the bytes of the finished file. A bad prefix or a name
 * table that cannot be rewritten gives an error and no font.
 */
#include "fontrename.h"

#include <QRegularExpression>
#include <QtEndian>

#include <hb.h>

#include <memory>
#include <vector>

namespace {

// The destroy function is a template argument, so the deleter holds no state; each smart pointer
// gives back the one HarfBuzz reference it owns.
template <auto destroy> struct Destroyer
{
    template <typename T> void operator()(T *object) const { destroy(object); }
};

using Blob = std::unique_ptr<hb_blob_t, Destroyer<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Destroyer<hb_face_destroy>>;

// The name IDs libass and fontconfig find a font by: family, full name, PostScript
// name, typographic family, WWS family.
bool isRenamed(quint16 nameId)
{
    return nameId == 1 || nameId == 4 || nameId == 6 || nameId == 16 || nameId == 21;
}

// |prefix| in the encoding of a record: UTF-16BE on the Unicode and Windows
// platforms, one byte a character (ASCII in every Macintosh script) on the others.
QByteArray encodedPrefix(const QString &prefix, quint16 platform)
{
    if (platform != 0 && platform != 3)
        return prefix.toLatin1();
    QByteArray out;
    for (const QChar c : prefix) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xff));
    }
    return out;
}

// There is no bounds check, so two bytes must exist at |at|.
quint16 word(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

void putWord(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xff));
}

// The name table |name| (format 0) with the prefix before the renamed records.
std::optional<QByteArray> renamedTable(const QByteArray &name, const QString &prefix)
{
    // The header is six bytes: format, record count and offset of the strings. A font without a
    // name table gives an empty array and ends here.
    if (name.size() < 6 || word(name, 0) != 0)
        return std::nullopt;
    const quint16 count = word(name, 2);
    const quint16 stringsAt = word(name, 4);
    if (6 + 12 * qsizetype(count) > name.size() || stringsAt > name.size())
        return std::nullopt;
    QByteArray records, strings;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype at = 6 + 12 * qsizetype(i);
        const quint16 platform = word(name, at), nameId = word(name, at + 6);
        const quint16 length = word(name, at + 8), offset = word(name, at + 10);
        // A record's offset counts from the start of the string storage, not of the table.
        if (qsizetype(stringsAt) + offset + length > name.size())
            return std::nullopt;
        QByteArray text = name.mid(stringsAt + offset, length);
        if (isRenamed(nameId))
            text.prepend(encodedPrefix(prefix, platform));
        // Lengths and offsets are 16-bit fields. Each record gets its own copy of its text, even
        // where records shared one before, so the storage can outgrow them.
        if (strings.size() + text.size() > 0xffff)
            return std::nullopt;
        records.append(name.mid(at, 8)); // platform, encoding, language, name IDs
        putWord(records, quint16(text.size()));
        putWord(records, quint16(strings.size()));
        strings.append(text);
    }
    QByteArray table;
    putWord(table, 0);
    putWord(table, count);
    // The strings follow the records at once: with 3 records they start at 6 + 36 = 42.
    putWord(table, quint16(6 + records.size()));
    return table + records + strings;
}

// Sums the data as big-endian 32-bit words, wrapping on overflow; a short last word is filled with
// zeros. The bytes 00 00 00 01 80 give 1 + 0x80000000 = 0x80000001.
quint32 checksum(const char *data, qsizetype size)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < size; i += 4) {
        quint32 value = 0;
        for (qsizetype k = 0; k < 4; ++k)
            value = value << 8 | (i + k < size ? uchar(data[i + k]) : 0);
        sum += value;
    }
    return sum;
}

// The whole font's checksum made the one the format asks for, in the head table.
void adjustChecksum(QByteArray &font)
{
    const quint16 tables = word(font, 4);
    for (quint16 i = 0; i < tables; ++i) {
        // The table directory follows a 12-byte header, with 16 bytes a record; byte 8 of a record
        // starts the table's offset.
        const char *record = font.constData() + 12 + 16 * i;
        if (QByteArray(record, 4) != "head")
            continue;
        const quint32 offset = qFromBigEndian<quint32>(record + 8);
        if (offset + 12 > quint32(font.size()))
            return;
        // This field is part of the data summed, so it must be zero while the sum is taken.
        qToBigEndian<quint32>(0, font.data() + offset + 8);
        qToBigEndian<quint32>(0xB1B0AFBA - checksum(font.constData(), font.size()),
                              font.data() + offset + 8);
    }
}

} // namespace

namespace FontRename {

bool isValidPrefix(const QString &prefix)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_-]{1,20}$"));
    return valid.match(prefix).hasMatch();
}

std::optional<QByteArray> withPrefix(const QByteArray &font, const QString &prefix, QString *error)
{
    // HarfBuzz reads |font| in place, which holds because |font| outlives the blob and the face.
    const Blob blob(hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr));
    const Face face(hb_face_create(blob.get(), 0));
    const Blob name(hb_face_reference_table(face.get(), HB_TAG('n', 'a', 'm', 'e')));
    unsigned nameSize = 0;
    const char *nameData = hb_blob_get_data(name.get(), &nameSize);
    const std::optional<QByteArray> renamed = renamedTable(QByteArray(nameData, nameSize), prefix);
    if (!isValidPrefix(prefix) || !renamed) {
        *error = QStringLiteral("无法改写字体的名称表");
        return std::nullopt;
    }
    const Face builder(hb_face_builder_create());
    // Without an array the call just returns the number of tables; the second call fills the
    // vector.
    std::vector<hb_tag_t> tags(hb_face_get_table_tags(face.get(), 0, nullptr, nullptr));
    unsigned count = unsigned(tags.size());
    hb_face_get_table_tags(face.get(), 0, &count, tags.data());
    for (const hb_tag_t tag : tags) {
        if (tag == HB_TAG('n', 'a', 'm', 'e')) {
            const Blob table(hb_blob_create(renamed->constData(), unsigned(renamed->size()),
                                            HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
            hb_face_builder_add_table(builder.get(), tag, table.get());
        } else {
            const Blob table(hb_face_reference_table(face.get(), tag));
            hb_face_builder_add_table(builder.get(), tag, table.get());
        }
    }
    const Blob out(hb_face_reference_blob(builder.get()));
    unsigned size = 0;
    const char *data = hb_blob_get_data(out.get(), &size);
    // A deep copy, as |data| belongs to |out| and goes with it.
    QByteArray result(data, size);
    adjustChecksum(result);
    return result;
}

} // namespace FontRename

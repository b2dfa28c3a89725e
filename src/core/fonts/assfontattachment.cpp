/*
 * Turns font bytes into printable characters and back, three bytes to four characters.
 * appendGroup() and appendDecoded() each handle one group, which may be short only at the end.
 * decode() joins the rows before grouping, so rows of other lengths decode too.
 */
#include "assfontattachment.h"

namespace {

constexpr int rowLength = 80;
constexpr char16_t firstCharacter = 33;

// The characters of |count| (1 to 3) bytes from |bytes|: one more than the bytes.
void appendGroup(QString &out, const uchar *bytes, int count)
{
    // The bytes sit at the top of 24 bits, missing ones as zero: 41 42 43 (hex) splits into 16,
    // 20, 9, 3 and gives "15*$"; FF alone splits into 63, 48 and gives "`Q".
    quint32 value = quint32(bytes[0]) << 16;
    if (count > 1)
        value |= quint32(bytes[1]) << 8;
    if (count > 2)
        value |= bytes[2];
    for (int i = 0; i <= count; ++i)
        out.append(QChar(char16_t(((value >> (18 - 6 * i)) & 63) + firstCharacter)));
}

bool appendDecoded(QByteArray &out, QStringView group)
{
    quint32 value = 0;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const char16_t c = group.at(i).unicode();
        if (c < firstCharacter || c >= firstCharacter + 64)
            return false;
        value |= quint32(c - firstCharacter) << (18 - 6 * i);
    }
    // Two characters carry 12 bits, of which the first 8 make the byte; the rest is dropped.
    out.append(char(value >> 16));
    if (group.size() > 2)
        out.append(char((value >> 8) & 0xff));
    if (group.size() > 3)
        out.append(char(value & 0xff));
    return true;
}

} // namespace

namespace AssFontAttachment {

QStringList encode(const QString &name, const QByteArray &font)
{
    return QStringList{QStringLiteral("fontname: ") + name} + encodeData(font);
}

QStringList encodeData(const QByteArray &font)
{
    QString text;
    text.reserve((font.size() + 2) / 3 * 4);
    const auto *bytes = reinterpret_cast<const uchar *>(font.constData());
    for (qsizetype i = 0; i < font.size(); i += 3)
        appendGroup(text, bytes + i, int(std::min<qsizetype>(3, font.size() - i)));
    QStringList rows;
    for (qsizetype i = 0; i < text.size(); i += rowLength)
        rows.append(text.mid(i, rowLength));
    return rows;
}

std::optional<QByteArray> decode(const QStringList &rows)
{
    QString text;
    for (const QString &row : rows)
        text += row.trimmed();
    // A lone last character holds six bits, too few for a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    QByteArray font;
    font.reserve(text.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < text.size(); i += 4)
        if (!appendDecoded(font, QStringView(text).mid(i, 4)))
            return std::nullopt;
    return font;
}

} // namespace AssFontAttachment

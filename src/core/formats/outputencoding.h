#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The save encodings, in the order of the document window's encoding pop-up.
enum class OutputEncoding { Utf8 = 0, Gbk = 1, Big5 = 2, Gb18030 = 3, Utf16 = 4 };

// The encoding for a pop-up position; any position past GB18030, or none (-1), is UTF-16.
OutputEncoding outputEncodingAt(int position);
// The pop-up's item titles, in position order: "UTF-8", "GBK", "Big5", "GB18030", "UTF-16".
QStringList outputEncodingTitles();
// The title of one encoding, as in outputEncodingTitles().
QString outputEncodingTitle(OutputEncoding encoding);
// Parses a command-line name such as "utf-8", "gbk", "big5", "gb18030", "utf-16"
// (any letter case; "utf8", "utf16" and "gb-18030"-like spellings without the hyphen too).
bool outputEncodingFromName(QStringView name, OutputEncoding *encoding);

struct EncodedText
{
    QByteArray bytes; // empty when !ok
    bool ok = false;
    QString error; // when !ok: names the first character that cannot be encoded and its line
};

// Encodes a whole text without substituting anything: a character the encoding
// cannot hold fails the whole conversion. UTF-16 is little-endian with FF FE;
// the others get no byte-order mark. GBK, Big5 and GB18030 are ICU's converters
// "GBK" (windows-936), "Big5" (windows-950, not HKSCS) and "GB18030"; a lone
// surrogate cannot be encoded in any of the five.
EncodedText encodeText(QStringView text, OutputEncoding encoding);

// The same conversion for a text that arrives in pieces, so that a large file need
// not exist as one text and one byte array at the same time. Pieces may be split
// anywhere except inside a surrogate pair or a CR LF pair (line numbers count CR LF,
// a lone CR and a lone LF as one line break each).
class TextEncoder
{
public:
    explicit TextEncoder(OutputEncoding encoding);
    ~TextEncoder();
    TextEncoder(const TextEncoder &) = delete;
    TextEncoder &operator=(const TextEncoder &) = delete;

    // Appends the bytes of |piece| to |out| (the byte-order mark first, for UTF-16).
    // On failure returns false, leaves |out| in an unspecified state and sets error();
    // the encoder is then finished.
    bool encode(QStringView piece, QByteArray &out);
    // Ends the text: appends what the converter still holds. Call once after the
    // last piece; fails on a high surrogate left without its pair.
    bool finish(QByteArray &out);

    // Names the character that failed and its line. The encoder does not count the
    // lines of the pieces before the failing one (a pass over every piece for a rare
    // case): a caller with several pieces gives their line breaks here, counted as
    // lineBreaks() does, or for a failed finish() those of the whole text.
    QString error(qint64 lineBreaksBefore = 0) const;
    // The same without the line: "字符“马”(U+9A6C) 无法用 Big5 编码".
    QString characterError() const;

    // Line breaks in |text|: CR LF, a lone CR and a lone LF count one each.
    static qint64 lineBreaks(QStringView text);

private:
    bool fail(QStringView piece, qsizetype index, char32_t character);

    OutputEncoding m_encoding;
    struct IcuConverter;
    std::unique_ptr<IcuConverter> m_icu;
    bool m_started = false;
    bool m_failed = false;
    qint64 m_failedLine = 0; // counted from 1 within the failing piece
    char32_t m_failedCharacter = 0;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The save encodings, in the order of the document window's encoding pop-up.
enum class OutputEncoding { Utf8 = 0, Gbk = 1, Big5 = 2, Gb18030 = 3, Utf16 = 4 };

// The encoding for a pop-up position; any position past GB18030, or none (-1), is UTF-16.
OutputEncoding outputEncodingAt(int position);
// The pop-up's item titles, in position order: "UTF-8", "GBK", "Big5", "GB18030", "UTF-16".
QStringList outputEncodingTitles();
// Parses a command-line name such as "utf-8", "gbk", "big5", "gb18030", "utf-16".
bool outputEncodingFromName(QStringView name, OutputEncoding *encoding);

struct EncodedText
{
    QByteArray bytes; // empty when !ok
    bool ok = false;
    QString error;    // when !ok: names the first character that cannot be encoded and its line
};

// Encodes a whole text without substituting anything: a character the encoding
// cannot hold fails the whole conversion. UTF-16 is little-endian with FF FE;
// the others get no byte-order mark.
EncodedText encodeText(QStringView text, OutputEncoding encoding);

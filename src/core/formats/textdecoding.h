#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What the character-set detection made of a file's bytes.
struct DecodedText
{
    QString text;        // the decoded text, without byte-order mark; empty when !ok
    QString charsetName; // the detected character set as shown to the user; "未知" when none
    bool ok = false;     // false when no usable character set was found or the bytes
                         // are not valid in it
};

// Detects the character set of a whole file and decodes it strictly:
//  1. a byte-order mark (UTF-8, UTF-16 LE/BE, UTF-32 LE/BE) decides and is removed;
//     bytes that contradict a UTF-16 mark (an odd number of them, or text of eight
//     units or more that is valid UTF-8 and has no zero high byte) are undecodable;
//  2. bytes whose zero bytes fall mostly on every other position are UTF-16 LE or
//     BE without a mark, when they decode as such;
//  3. bytes that are valid UTF-8 are UTF-8;
//  4. otherwise uchardet names the set (checked by plausibleCharset when it names a
//     single-byte set), which must open an ICU converter and decode every byte
//     without substitution.
DecodedText decodeSubtitleBytes(const QByteArray &bytes);

// Decodes all of |bytes| in the ICU character set |icuName| as detection does:
// strictly, ok only when every byte sequence is valid there.
DecodedText decodeStrictlyAs(const QByteArray &bytes, const QByteArray &icuName);

// Decodes |bytes| in the ICU character set |charsetName| (a user's choice, not a
// guess): a byte-order mark is removed, and a byte sequence the set cannot read
// becomes ICU's substitution character (U+FFFD, or U+001A in some single-byte
// sets). Nothing when ICU has no converter of that name.
std::optional<QString> decodeBytesAs(const QByteArray &bytes, const QString &charsetName);

// The name shown when nothing usable was detected.
QString unknownCharsetName();

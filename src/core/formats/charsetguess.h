#pragma once

#include <QByteArray>
#include <QString>

// uchardet names a single-byte set (a Mac set, an ISO-8859 part, KOI8, a DOS code
// page, even windows-1252) for many short files that are really Windows Latin-1 or
// Chinese: an English script with typographic quotes comes out as
// MAC-CENTRALEUROPE, "You’re" reading "Youíre", a few Chinese words in GBK as
// KOI8-R, in Big5 as WINDOWS-1252. Given such an answer, the bytes are also decoded
// as windows-1252, GB18030 and Big5, and the set whose text reads most like real
// text is returned; a multi-byte answer is returned as it is. With no answer (an
// empty |detected|) the Chinese sets are tried, and nothing is returned when
// neither reads as Chinese.
QByteArray plausibleCharset(const QByteArray &bytes, const QByteArray &detected);

// How unlike real text |text| is: the number of characters that turn up when bytes
// are read in the wrong set (symbols amid letters, accented letters glued to other
// non-ASCII characters or standing alone inside an ASCII word, rare Chinese
// characters). Lower is more plausible; comparable between decodings of the same
// bytes only.
int implausibility(const QString &text);

// Whether a file read in |charsetName| was read by a guess: only a byte-order mark
// or bytes valid as UTF-8 make a Unicode form certain; any other set is
// detection's best reading.
bool charsetIsAGuess(const QString &charsetName);

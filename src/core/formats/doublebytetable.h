#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <vector>

// Decodes the Chinese double-byte character sets (Big5, and the one- and two-byte
// part of GB18030, which is all of GBK) through tables taken from ICU's own
// converter, once per process. ICU's converter costs some twenty instructions a
// byte; a table lookup a few. Whatever the tables do not hold (a four-byte GB18030
// sequence, any invalid byte) makes decode() give up, and the caller decodes with
// ICU, which alone decides what is valid: so the result is always exactly ICU's.
class DoubleByteTable
{
public:
    // The table for uchardet's name |charset| ("GB18030", "BIG5"), made on first use
    // (a few milliseconds; thread-safe); nullptr for other sets.
    static const DoubleByteTable *forCharset(QByteArrayView charset);

    // Decodes |size| bytes into |out|, which has room for one unit per byte.
    // Returns the number of units, or -1 when a sequence is not in the tables.
    qsizetype decode(const char *data, qsizetype size, char16_t *out) const;

private:
    explicit DoubleByteTable(const char *icuName);

    static constexpr char16_t none = 0xFFFF; // not in the table
    char16_t m_single[256];
    std::vector<char16_t> m_pairs; // indexed by lead << 8 | trail
    bool m_asciiIsAscii = false;   // bytes below 0x80 are themselves
};

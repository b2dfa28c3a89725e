/*
 * Turns the bytes of two Chinese character sets into UTF-16 by table lookup. The constructor fills
 * a one-byte and a two-byte table by putting candidate sequences to an ICU converter one at a
 * time. forCharset() builds a table on first request and keeps it for the rest of the process, and
 * decode() only reads it. The marker |none| links the two sides: the constructor leaves it
 * wherever ICU gave no single unit, and decode() stops on it.
 */
#include "doublebytetable.h"

#include <QByteArray>
#include <QChar>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <map>
#include <memory>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The one UTF-16 unit that ICU makes of |bytes| alone, or 0xFFFF.
char16_t decodeAlone(UConverter *converter, const char *bytes, int length)
{
    // The converter is shared by all these calls, and the one before may have ended in an error or
    // in the middle of a sequence.
    ucnv_resetToUnicode(converter);
    UChar out[4];
    UChar *target = out;
    const char *source = bytes;
    UErrorCode status = U_ZERO_ERROR;
    // Flushing makes a lead byte without its trail an error at once; otherwise the converter would
    // hold it back and wait for more.
    ucnv_toUnicode(converter, &target, out + 4, &source, bytes + length, nullptr, true, &status);
    // A table entry holds one unit, so a sequence that decodes to several, such as a surrogate
    // pair, counts as not in the table.
    if (U_FAILURE(status) || target - out != 1 || source != bytes + length ||
        QChar::isSurrogate(out[0]))
        return 0xFFFF;
    return out[0];
}

} // namespace

DoubleByteTable::DoubleByteTable(const char *icuName) : m_pairs(65536, none)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(icuName, &status);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // ICU calls do nothing once |status| is a failure, so one check covers both. With every single
    // entry and every pair at |none|, decode() gives up at the first byte.
    if (U_FAILURE(status)) {
        ucnv_close(converter);
        std::fill(std::begin(m_single), std::end(m_single), none);
        return;
    }
    m_asciiIsAscii = true;
    for (int lead = 0; lead < 256; ++lead) {
        const char one = char(lead);
        m_single[lead] = decodeAlone(converter, &one, 1);
        if (lead < 0x80 && m_single[lead] != lead)
            m_asciiIsAscii = false;
        // Only a byte of 0x80 or more that is no character by itself can be a lead, so the other
        // rows of |m_pairs| stay at |none|.
        if (m_single[lead] != none || lead < 0x80)
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const char two[2] = {char(lead), char(trail)};
            m_pairs[size_t(lead << 8 | trail)] = decodeAlone(converter, two, 2);
        }
    }
    ucnv_close(converter);
}

const DoubleByteTable *DoubleByteTable::forCharset(QByteArrayView charset)
{
    const char *icuName = nullptr;
    if (charset.compare(QByteArrayView("GB18030"), Qt::CaseInsensitive) == 0)
        icuName = "GB18030";
    else if (charset.compare(QByteArrayView("BIG5"), Qt::CaseInsensitive) == 0)
        icuName = "Big5";
    if (!icuName)
        return nullptr;
    static std::mutex mutex;
    static std::map<QByteArray, std::unique_ptr<DoubleByteTable>> tables;
    // Held while the table is built, so a second thread waits and then finds it finished.
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<DoubleByteTable> &table = tables[QByteArray(icuName)];
    if (!table)
        table.reset(new DoubleByteTable(icuName));
    return table.get();
}

qsizetype DoubleByteTable::decode(const char *data, qsizetype size, char16_t *out) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *const end = p + size;
    char16_t *const begin = out;
    while (p < end) {
#if defined(__SSE2__)
        // ASCII runs sixteen bytes at a time (the room holds: see decodeStrictUtf8).
        if (m_asciiIsAscii) {
            while (end - p >= 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8),
                                 _mm_unpackhi_epi8(bytes, zero));
                // One bit for each byte of 0x80 or more; the lowest set bit is the number of ASCII
                // bytes before it. With bit 2 lowest, two units are kept and the rest of the
                // sixteen written are overwritten later.
                const int high = _mm_movemask_epi8(bytes);
                if (high) {
                    const int ascii = __builtin_ctz(unsigned(high));
                    p += ascii;
                    out += ascii;
                    break;
                }
                p += 16;
                out += 16;
            }
            // The run may have used up the input, and the lookup below reads *p.
            if (p == end)
                break;
        }
#endif
        const char16_t single = m_single[*p];
        if (single != none) {
            *out++ = single;
            ++p;
            continue;
        }
        if (end - p < 2)
            return -1;
        const char16_t pair = m_pairs[size_t(p[0] << 8 | p[1])];
        if (pair == none)
            return -1;
        *out++ = pair;
        p += 2;
    }
    return out - begin;
}

/*
 * Compares two text searches with offsets known from how each text is built, and the white space
 * test with Qt's own answer. Both searches return a pointer, and one that finds nothing returns
 * the end pointer, so the expected offset is then the size.
 */
#include "formats/textscan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The vectorised searches against plain loops, for every length and position
// around the eight-character steps.
TEST(TextScan, findLineBreakAtEveryPosition)
{
    for (const char16_t lineBreak : {u'\n', u'\v', u'\f', u'\r', u'\u0085', u'\u2028', u'\u2029'}) {
        for (int size = 0; size < 40; ++size) {
            for (int at = 0; at <= size; ++at) {
                std::vector<char16_t> text(size_t(size), u'x');
                // Neighbours of the break characters must not count.
                for (int i = 0; i < size; ++i)
                    text[size_t(i)] = char16_t(i % 3 ? 0x0E : (i % 2 ? 0x09 : 0x2027));
                // When at equals size no break is written, so the search has to pass over the
                // filler and stop at the end.
                if (at < size)
                    text[size_t(at)] = lineBreak;
                const char16_t *begin = text.data();
                EXPECT_EQ(TextScan::findLineBreak(begin, begin + size) - begin, at)
                    << int(lineBreak) << " " << size << " " << at;
            }
        }
    }
}

TEST(TextScan, findPairAtEveryPosition)
{
    for (int size = 0; size < 40; ++size) {
        for (int at = 0; at <= size; ++at) {
            std::vector<char16_t> text(size_t(size), u'\r');
            if (at + 1 < size) {
                // Every other character is \r, so the first half of the pair matches early and
                // often; only the \r right before this \n may count.
                text[size_t(at) + 1] = u'\n';
            }
            const char16_t *begin = text.data();
            const qsizetype expected = at + 1 < size ? at : size;
            EXPECT_EQ(TextScan::findPair(begin, begin + size, u'\r', u'\n') - begin, expected)
                << size << " " << at;
        }
    }
    const char16_t text[] = u"\\\\\\N";
    // The text is three backslashes and an N, so the pair starts at 2.
    EXPECT_EQ(TextScan::findPair(text, text + 4, u'\\', u'N') - text, 2);
    EXPECT_EQ(TextScan::findPair(text, text + 3, u'\\', u'N') - text, 3); // N past the end
}

TEST(TextScan, whiteSpaceIsUnicodeWhiteSpace)
{
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        EXPECT_EQ(TextScan::isWhiteSpace(char16_t(c)), QChar::isSpace(c))
            << std::hex << unsigned(c);
    }
}

} // namespace

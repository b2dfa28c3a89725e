/*
 * Checks how matchByOverlap assigns reference lines to subtitle lines by shared time. linesOf
 * builds both lists from time pairs, and the tests then read the result as row indexes: the
 * reference rows of each line, and the reference rows that found no line.
 */
#include "chinese/referencematch.h"

#include <gtest/gtest.h>

namespace {

LineList linesOf(const QList<std::pair<const char *, const char *>> &times)
{
    LineList lines;
    for (const auto &[from, to] : times) {
        SubtitleModel line;
        line.setFromTime(QString::fromLatin1(from));
        line.setToTime(QString::fromLatin1(to));
        // The start time doubles as the text, so a joined reference text shows which rows it came
        // from.
        line.setSubtitleString(QString::fromLatin1(from));
        lines.append(line);
    }
    return lines;
}

TEST(ReferenceMatchTest, EachReferenceLineGoesToTheLineItOverlapsLongest)
{
    const LineList lines = linesOf({{"00:00:01,000", "00:00:03,000"},
                                    {"00:00:03,000", "00:00:06,000"},
                                    {"00:00:10,000", "00:00:12,000"}});
    const LineList reference = linesOf({{"00:00:01,100", "00:00:02,900"},   // line 0
                                        {"00:00:02,500", "00:00:05,000"},   // more of line 1
                                        {"00:00:05,500", "00:00:06,500"},   // line 1 too
                                        {"00:00:07,000", "00:00:08,000"},   // nothing
                                        {"00:00:11,000", "00:00:11,500"}}); // line 2
    const ReferenceMatch match = matchByOverlap(lines, reference);
    // The outer index is the line, the inner values are reference rows in order.
    EXPECT_EQ(match.referenceRows, (std::vector<std::vector<int>>{{0}, {1, 2}, {4}}));
    EXPECT_EQ(match.unmatched, std::vector<int>{3});
    EXPECT_EQ(match.referenceText(reference, 1), u"00:00:02,500\r\n00:00:05,500");
}

TEST(ReferenceMatchTest, OrderOfTheDocumentAndCommentsDoNotMatter)
{
    LineList lines = linesOf({{"00:00:10,000", "00:00:12,000"}, {"00:00:01,000", "00:00:03,000"}});
    LineList reference =
        linesOf({{"00:00:01,000", "00:00:03,000"}, {"00:00:10,000", "00:00:12,000"}});
    reference[1].setComment(true);
    const ReferenceMatch match = matchByOverlap(lines, reference);
    EXPECT_EQ(match.referenceRows, (std::vector<std::vector<int>>{{}, {0}}));
    EXPECT_TRUE(match.unmatched.empty()) << "a comment row is no reference line";
}

TEST(ReferenceMatchTest, TouchingIsNoOverlap)
{
    // The line ends at the moment the reference begins, so they share no time.
    const ReferenceMatch match = matchByOverlap(linesOf({{"00:00:01,000", "00:00:03,000"}}),
                                                linesOf({{"00:00:03,000", "00:00:04,000"}}));
    EXPECT_EQ(match.unmatched, std::vector<int>{0});
}

} // namespace

/*
 * Checks how VisibleText separates what a viewer reads from blocks, drawings, tags and breaks, and
 * how edits to the visible text are put back into the full line. Positions in runs and edits count
 * in visible(), not in the original.
 */
#include "chinese/visibletext.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct VisibleCase
{
    const char *name;
    QString text;
    QString visible;
    QStringList runs;
    friend std::ostream &operator<<(std::ostream &out, const VisibleCase &c)
    {
        return out << c.name;
    }
};

class VisibleParts : public testing::TestWithParam<VisibleCase>
{
};

TEST_P(VisibleParts, KeepsBlocksDrawingsTagsAndBreaks)
{
    const VisibleCase &c = GetParam();
    const VisibleText text(c.text);
    EXPECT_EQ(text.visible(), c.visible);
    QStringList runs;
    // Each run is a half-open range, so its length is end - begin.
    for (const auto &[begin, end] : text.runs())
        runs.append(text.visible().mid(begin, end - begin));
    EXPECT_EQ(runs, c.runs);
}

// \N, \n and CRLF each show as one newline that belongs to no run. \h adds nothing to the visible
// text but still parts the runs around it.
INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleParts,
    testing::Values(
        VisibleCase{
            "blocks", u"{\\an8}软件{\\i1}内存"_qs, u"软件内存"_qs, {u"软件"_qs, u"内存"_qs}},
        VisibleCase{"row_breaks",
                    u"中文\\N{\\r英文}English\\nx\r\ny"_qs,
                    u"中文\nEnglish\nx\ny"_qs,
                    {u"中文"_qs, u"English"_qs, u"x"_qs, u"y"_qs}},
        VisibleCase{"drawing", u"{\\p1}m 0 0 l 1 1{\\p0}字"_qs, u"字"_qs, {u"字"_qs}},
        VisibleCase{"pos_is_no_drawing", u"{\\pos(1,2)}字"_qs, u"字"_qs, {u"字"_qs}},
        VisibleCase{"srt_tags",
                    u"<i>斜</i><font color=\"red\">红</font>a<b"_qs,
                    u"斜红a<b"_qs,
                    {u"斜"_qs, u"红"_qs, u"a<b"_qs}},
        VisibleCase{"hard_space", u"a\\hb"_qs, u"ab"_qs, {u"a"_qs, u"b"_qs}},
        VisibleCase{"unclosed_brace_is_text", u"好{ab"_qs, u"好{ab"_qs, {u"好{ab"_qs}}));

TEST(VisibleTextTest, EditsReachingOverAKeptPartAreLeftOut)
{
    const QString line = u"ab{\\i1}cd"_qs;
    const VisibleText text(line);
    // An edit is position, length and new text. This one covers b and c, which have the block
    // between them.
    EXPECT_EQ(text.apply(line, {{1, 2, u"X"_qs}}), line);
    // The insertion at 2, on the border, lands before the block, and the last edit deletes d.
    EXPECT_EQ(text.apply(line, {{0, 2, u"X"_qs}, {2, 0, u"-"_qs}, {3, 1, {}}}), u"X-{\\i1}c"_qs);
    EXPECT_EQ(text.apply(line, {{0, 2, u"X"_qs}, {1, 1, u"Y"_qs}}), u"X{\\i1}cd"_qs)
        << "an edit overlapping the one before is left out, nothing doubled";
}

} // namespace

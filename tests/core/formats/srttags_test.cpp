/*
 * Checks how SRT style and font tags turn into ASS override blocks, and which text passes through
 * untouched. Every row of the table is one test: its SRT text goes through
 * SrtTags::toOverrideBlocks and the result must equal the expected ASS text character for
 * character. No state is carried between rows, so a new rule needs only a new row.
 */
#include "formats/srttags.h"

#include <gtest/gtest.h>

namespace {

struct TagCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    const char16_t *srt;
    const char16_t *ass;
};

class SrtTagsToAss : public testing::TestWithParam<TagCase>
{
};

TEST_P(SrtTagsToAss, givesOverrideBlocks)
{
    EXPECT_EQ(SrtTags::toOverrideBlocks(GetParam().srt), QString::fromUtf16(GetParam().ass));
}

// ASS colours run blue, green, red, the reverse of HTML: #ff8000 is expected as &H0080FF&. A
// closing font tag undoes only what its own opening tag set: in closingRestoresTheEnclosingFont
// the inner tag sets size and colour, so its close gives an empty \fs, as no outer size exists,
// and \c&H0000FF& for the outer #FF0000, and leaves the face alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SrtTagsToAss,
    testing::Values(
        TagCase{"plainTextAsItIs", u"no tags {\\an8} a < b > c", u"no tags {\\an8} a < b > c"},
        TagCase{"styleTagsOneBlockEach", u"<i>i</i> <b>b</b> <u>u</u> <s>s</s>",
                u"{\\i1}i{\\i0} {\\b1}b{\\b0} {\\u1}u{\\u0} {\\s1}s{\\s0}"},
        TagCase{"anyLetterCase", u"<I>a</i><B>b</B>", u"{\\i1}a{\\i0}{\\b1}b{\\b0}"},
        TagCase{"nestedStyleTags", u"<i><b>ib</b></i>", u"{\\i1}{\\b1}ib{\\b0}{\\i0}"},
        TagCase{"fontAttributesInAssOrder",
                u"<font color=\"#ff8000\" size=\"30\" face=\"Noto Sans\">x</font>",
                u"{\\fnNoto Sans\\fs30\\c&H0080FF&}x{\\fn\\fs\\c}"},
        TagCase{"fontCaseAndQuotes", u"<FONT COLOR=#00ff7f face='Arial'>x</FONT>",
                u"{\\fnArial\\c&H7FFF00&}x{\\fn\\c}"},
        TagCase{"colourNames",
                u"<font color=\"Red\">r</font><font color=navy>n</font><font "
                u"color=DarkSlateGray>d</font>",
                u"{\\c&H0000FF&}r{\\c}{\\c&H800000&}n{\\c}{\\c&H4F4F2F&}d{\\c}"},
        TagCase{"closingRestoresTheEnclosingFont",
                u"<font face=\"A\" color=\"#FF0000\">a<font color=\"#00FF00\" "
                u"size=\"20\">b</font>c</font>d",
                u"{\\fnA\\c&H0000FF&}a{\\fs20\\c&H00FF00&}b{\\fs\\c&H0000FF&}c{\\fn\\c}d"},
        TagCase{"closingRestoresAnOuterFont",
                u"<font color=\"#0000FF\"><font face=\"A\"><font color=\"#00FF00\">x</font>y"
                u"</font>z</font>",
                u"{\\c&HFF0000&}{\\fnA}{\\c&H00FF00&}x{\\c&HFF0000&}y{\\fn}z{\\c}"},
        TagCase{"unmatchedClosingTagsStay", u"x</i>y</font>z</b>", u"x</i>y</font>z</b>"},
        TagCase{"closedOnceOnly", u"<i>a</i></i>", u"{\\i1}a{\\i0}</i>"},
        TagCase{"unreadableValuesLeftOut",
                u"<font color=\"#abc\" size=\"big\" face=\"{x}\">q</font>", u"q"},
        TagCase{"otherAttributesIgnored", u"<font outline-color=\"#000000\" size=12.5>q</font>",
                u"{\\fs12.5}q{\\fs}"},
        TagCase{"unfinishedTagsStay", u"<font color=\"#ff0000\" <i x>",
                u"<font color=\"#ff0000\" <i x>"},
        TagCase{"otherTagsStay", u"<fontx>a<br><ii>", u"<fontx>a<br><ii>"},
        TagCase{"lineBreaksKept", u"<i>one\r\ntwo</i>", u"{\\i1}one\r\ntwo{\\i0}"}),
    [](const testing::TestParamInfo<TagCase> &info) { return std::string(info.param.name); });

} // namespace

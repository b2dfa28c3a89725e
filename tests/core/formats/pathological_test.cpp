// Inputs built to make a careless scanner quadratic: each must be read in about the
// time of one pass (the limits are generous, for a loaded machine).

#include "formats/assformat.h"
#include "formats/srtformat.h"

#include <gtest/gtest.h>

namespace {

struct PathologicalCase
{
    const char *name;
    QString (*text)();
    qsizetype srtLines;
};

QString repeated(const char16_t *piece, qsizetype times)
{
    return QString::fromUtf16(piece).repeated(times);
}

class Pathological : public testing::TestWithParam<PathologicalCase>
{
};

TEST_P(Pathological, readsWithoutHanging)
{
    // Quadratic reading would show as a test that never ends; the time itself
    // belongs to the benchmarks.
    const QString text = GetParam().text();
    LineList lines;
    SrtFormat::parseSRT(text, lines);
    SubtitleData data;
    AssFormat::parseASS(text, data);
    if (GetParam().srtLines >= 0)
        EXPECT_EQ(lines.size(), GetParam().srtLines);
}

INSTANTIATE_TEST_SUITE_P(
    All, Pathological,
    testing::Values(
        PathologicalCase{"timesWithoutArrows", [] { return repeated(u"00:00:00,000", 400000); }, 0},
        PathologicalCase{"timesAndArrowsOnly",
                         [] { return repeated(u"00:00:00,000 --> ", 300000); }, 1},
        PathologicalCase{
            "blankRunsAfterTimes",
            [] { return repeated(u"00:00:00,000", 1) + QString(4 << 20, u' ') + u'x'; }, 0},
        PathologicalCase{"manyEmptyBlocks",
                         [] { return repeated(u"00:00:00,000-->00:00:01,000\r\n\r\n", 200000); },
                         200000},
        // Blank rows that stay inside one text, each followed by a look ahead.
        PathologicalCase{"blankRowsInsideText",
                         [] { return u"0:0:0-->0:0:1\n"_qs + repeated(u"a\n\u00A0\n", 500000); },
                         1},
        PathologicalCase{"numberRowsBetweenBlankRuns",
                         [] { return u"0:0:0-->0:0:1\nx\n"_qs + repeated(u"\n\n1\n\n\n", 300000); },
                         1},
        PathologicalCase{"lineFeedsOnly", [] { return QString(5 << 20, u'\n'); }, 0},
        PathologicalCase{"digitsOnly", [] { return QString(5 << 20, u'7'); }, 0},
        PathologicalCase{"oneLongRow",
                         [] { return QStringLiteral("Title: ") + QString(5 << 20, u'x'); }, 0},
        PathologicalCase{"dialogueOfCommas",
                         [] { return QStringLiteral("Dialogue: ") + QString(5 << 20, u','); }, 0}),
    [](const testing::TestParamInfo<PathologicalCase> &info) {
        return std::string(info.param.name);
    });

} // namespace

/*
 * Checks that read() turns keyframe text into an ascending frame list with an optional frame rate,
 * and that write() produces text which read() accepts again. Good input is judged by the keyframes
 * optional of ReadResult. Bad input has to leave that optional empty and give a row number and a
 * message instead.
 */
#include "timing/keyframefile.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace KeyframeFile;

TEST(KeyframeFile, readsVersionOneText)
{
    const ReadResult result = read(u"# keyframe format v1\nfps 23.976000\n0\n48\n\n24\n48\n"_qs);
    ASSERT_TRUE(result.keyframes) << result.error.toStdString();
    EXPECT_EQ(result.keyframes->frames, QList<qint64>({0, 24, 48}));
    ASSERT_TRUE(result.keyframes->rate);
    // 23.976000 has to be matched to the exact fraction 24000/1001, about 23.97602, and not kept
    // as a rounded decimal.
    EXPECT_EQ(result.keyframes->rate->numerator, 24000);
    EXPECT_EQ(result.keyframes->rate->denominator, 1001);
}

TEST(KeyframeFile, readsPlainFrameList)
{
    const ReadResult result = read(u"# shots\r\n0\r\n120\r\n75\r\n"_qs);
    ASSERT_TRUE(result.keyframes) << result.error.toStdString();
    // The rows come as 0, 120, 75, so this holds only if the reader sorts them.
    EXPECT_EQ(result.keyframes->frames, QList<qint64>({0, 75, 120}));
    EXPECT_FALSE(result.keyframes->rate);
}

TEST(KeyframeFile, rateZeroMeansNone)
{
    const ReadResult result = read(u"# keyframe format v1\nfps 0\n10\n"_qs);
    ASSERT_TRUE(result.keyframes);
    EXPECT_FALSE(result.keyframes->rate);
}

struct BadCase
{
    const char *name;
    const char16_t *text;
    int badRow;
    friend std::ostream &operator<<(std::ostream &out, const BadCase &c) { return out << c.name; }
};

class KeyframeFileRefused : public testing::TestWithParam<BadCase>
{
};

TEST_P(KeyframeFileRefused, namesTheRowThatFailed)
{
    const ReadResult result = read(QString::fromUtf16(GetParam().text));
    EXPECT_FALSE(result.keyframes);
    // Rows count from 1 and include the header and blank rows: in word_in_list the blank row is
    // row 3, so abc is row 4.
    EXPECT_EQ(result.badRow, GetParam().badRow);
    EXPECT_TRUE(result.error.contains(QString::number(GetParam().badRow)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyframeFileRefused,
    testing::Values(BadCase{"letters_in_v1", u"# keyframe format v1\nfps 25\n0\n12x\n", 4},
                    BadCase{"no_fps_row", u"# keyframe format v1\n0\n24\n", 2},
                    BadCase{"bad_fps", u"# keyframe format v1\nfps fast\n0\n", 2},
                    BadCase{"word_in_list", u"0\n24\n\nabc\n", 4},
                    BadCase{"negative", u"0\n-5\n", 2}, BadCase{"decimal", u"0\n2.5\n", 2}));

TEST(KeyframeFile, writtenTextReadsBack)
{
    const QString text = write({0, 24, 1001}, FrameRate{30000, 1001});
    EXPECT_TRUE(text.startsWith(u"# keyframe format v1\nfps 29.97\n0\n"_qs));
    const ReadResult result = read(text);
    ASSERT_TRUE(result.keyframes);
    EXPECT_EQ(result.keyframes->frames, QList<qint64>({0, 24, 1001}));
    // The text carries the rounded 29.97, so equality depends on read() restoring the fraction
    // 30000/1001.
    EXPECT_EQ(*result.keyframes->rate, (FrameRate{30000, 1001}));
}

/*
 * Checks that type names map to formats, with ASS for a name that is not matched, and that reading
 * returns the charset name and adds lines only when the bytes decode.
 */
#include "formats/subtitlefile.h"

#include <gtest/gtest.h>

namespace {

TEST(SubtitleFileTypes, typeNamesMatchInExactCase)
{
    EXPECT_EQ(SubtitleFile::formatOfTypeName(SubtitleFile::srtTypeName()), SubtitleFormat::Srt);
    EXPECT_EQ(SubtitleFile::formatOfTypeName(SubtitleFile::assTypeName()), SubtitleFormat::Ass);
    EXPECT_EQ(SubtitleFile::formatOfTypeName(u"srt 字幕"), SubtitleFormat::Ass);
    EXPECT_EQ(SubtitleFile::formatOfTypeName(u""), SubtitleFormat::Ass);
}

TEST(SubtitleFileRead, undecodableBytesAddNothing)
{
    SubtitleData data;
    EXPECT_EQ(SubtitleFile::read(QByteArray("\x80\x81\x82\xFF\xFE\x00\x01", 7), SubtitleFormat::Srt,
                                 data),
              QStringLiteral("未知"));
    EXPECT_TRUE(data.array.isEmpty());
    // Reads into the same data again: one line afterwards shows that the failed read left nothing
    // behind.
    EXPECT_EQ(SubtitleFile::read(QByteArray("00:00:01,000 --> 00:00:02,000\r\nA"),
                                 SubtitleFormat::Srt, data),
              QStringLiteral("UTF-8"));
    EXPECT_EQ(data.array.size(), 1);
}

} // namespace

/*
 * Checks that LRC text becomes timed subtitle lines and can be written back. readLrc sends text
 * through SubtitleFile::parse with the format fixed to LRC, and expectLines compares the lines in
 * order. The writing tests pass LrcFormat::write data that was read first or built by hand. A
 * row's stamp gives only a start, so many checks concern where the end comes from.
 */
#include "formats/lrcformat.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"

#include "model/timecode.h"

#include <gtest/gtest.h>

namespace {

SubtitleData readLrc(const QString &text, qint64 lastDuration = LrcFormat::defaultLastDurationMs,
                     ReadOutcome *outcome = nullptr, QList<qsizetype> *skipped = nullptr)
{
    SubtitleData data;
    ReadOutcome local;
    // Without an outcome from the caller the result lands in a local and is dropped, so such a
    // test sees only the data.
    SubtitleFile::parse(text, SubtitleFormat::Lrc, data, skipped, outcome ? outcome : &local,
                        lastDuration);
    return data;
}

struct Expected
{
    const char16_t *from;
    const char16_t *to;
    const char16_t *text;
};

void expectLines(const SubtitleData &data, std::initializer_list<Expected> lines)
{
    ASSERT_EQ(data.array.size(), qsizetype(lines.size()));
    qsizetype i = 0;
    for (const Expected &expected : lines) {
        SCOPED_TRACE(i);
        const SubtitleModel &line = data.array.at(i++);
        EXPECT_EQ(line.FromTime(), QString::fromUtf16(expected.from));
        EXPECT_EQ(line.ToTime(), QString::fromUtf16(expected.to));
        EXPECT_EQ(line.SubtitleString(), QString::fromUtf16(expected.text));
    }
}

TEST(LrcRead, eachStampOfARowIsALineEndingWhereTheNextStarts)
{
    // In time order the stamps are 1.5, 3.2, 5, 7.125 and 9 s. The row with two stamps yields two
    // lines; the stamp without text at 9 s yields none and only ends the line before it. The
    // fraction .2 means 200 ms.
    const SubtitleData data = readLrc(u"[ti:歌]\n[00:05.00][00:01.50]副歌\n[00:03.2]第二句\n"
                                      u"[00:07.125]尾\n[00:09.00]\n"_qs);
    expectLines(data, {{u"00:00:01,500", u"00:00:03,200", u"副歌"},
                       {u"00:00:03,200", u"00:00:05,000", u"第二句"},
                       {u"00:00:05,000", u"00:00:07,125", u"副歌"},
                       {u"00:00:07,125", u"00:00:09,000", u"尾"}});
}

TEST(LrcRead, theLastLineLastsTheGivenTime)
{
    const std::pair<qint64, const char16_t *> cases[] = {
        {LrcFormat::defaultLastDurationMs, u"00:00:06,000"}, {2500, u"00:00:03,500"}};
    for (const auto &[duration, end] : cases) {
        const SubtitleData data = readLrc(u"[00:01.00]一\n"_qs, duration);
        ASSERT_EQ(data.array.size(), 1);
        EXPECT_EQ(data.array.front().ToTime(), QString::fromUtf16(end));
    }
}

TEST(LrcRead, offsetMovesEveryTimeEarlier)
{
    // 2000 - 500 = 1500 and 4000 - 500 = 3500; the last line ends at 3500 + 1000 = 4500.
    const SubtitleData data = readLrc(u"[offset:+500]\n[00:02.00]a\n[00:04.00]b\n"_qs, 1000);
    expectLines(
        data, {{u"00:00:01,500", u"00:00:03,500", u"a"}, {u"00:00:03,500", u"00:00:04,500", u"b"}});
    const SubtitleData later = readLrc(u"[offset:-250]\n[00:02.00]a\n"_qs, 1000);
    EXPECT_EQ(later.array.front().FromTime(), u"00:00:02,250"_qs);
}

TEST(LrcRead, wordStampsBecomeKaraokeTags)
{
    // Tag lengths are hundredths of a second between stamps: 1.00 to 1.50 gives 50. The last word
    // runs to its closing stamp, 2.20 to 3.00, not to the next row at 4.00.
    const SubtitleData data =
        readLrc(u"[00:01.00]<00:01.00>我 <00:01.50>爱 <00:02.20>你<00:03.00>\n[00:04.00]x\n"_qs);
    EXPECT_EQ(data.array.front().SubtitleString(), u"{\\k50}我 {\\k70}爱 {\\k80}你"_qs);
}

TEST(LrcRead, withoutTimeStampsHoldsNoLine)
{
    for (const QString &text : {u"[ti:歌]\n[ar:人]\n没有时间\n"_qs, u"只是文字"_qs}) {
        ReadOutcome outcome;
        const SubtitleData data = readLrc(text, 1000, &outcome);
        EXPECT_EQ(outcome.error, u"未找到字幕行"_qs);
        EXPECT_TRUE(data.array.isEmpty());
        const OpenedSubtitle opened = readSubtitleBytes(text.toUtf8(), SubtitleFormat::Lrc);
        EXPECT_TRUE(opened.error.startsWith(u"未找到字幕行"_qs)) << opened.error.toStdString();
    }
}

TEST(LrcRead, rowsThatAreNeitherStampedNorTagsAreCounted)
{
    QList<qsizetype> skipped;
    readLrc(u"[ti:a]\n[00:01.00]x\n乱码\n\n[00:02.00]y\n"_qs, 1000, nullptr, &skipped);
    // Rows count from 1; the tag row and the blank row are not reported.
    EXPECT_EQ(skipped, QList<qsizetype>{3});
}

TEST(LrcRoundTrip, tagsTimesGapsAndWordStampsComeBack)
{
    const QString file = u"[ti:歌名]\n[ar:歌手]\n[al:专辑]\n[offset:200]\n"
                         u"[00:01.20]第一句\n[00:03.00]第二句\n[00:04.50]\n"
                         u"[00:06.00]<00:06.00>我<00:06.50>爱<00:07.00>\n[00:08.00]\n"_qs;
    const SubtitleData data = readLrc(file);
    ASSERT_EQ(data.array.size(), 3);
    // Reading takes the offset off, 1200 - 200 = 1000, so writing must add it back to reproduce
    // the stamps.
    EXPECT_EQ(data.array.at(0).FromTime(), u"00:00:01,000"_qs);
    EXPECT_EQ(LrcFormat::write(data), file);
}

TEST(LrcWrite, fromAScriptTagsGoRowsJoinAndLinesEndWithAStamp)
{
    SubtitleData data;
    data.scriptInfo.scriptInfoTitle = u"标题"_qs;
    for (const auto &[from, to, text] :
         {std::tuple{1000, 2000, u"{\\i1}一{\\i0}\r\n二"_qs},
          std::tuple{2000, 2500, u"{\\k30}三{\\k20}四"_qs}, std::tuple{125000, 126000, u"五"_qs}}) {
        SubtitleModel &line = data.array.emplaceBack();
        line.setFromTime(TimeCode::convertTimeToString(from));
        line.setToTime(TimeCode::convertTimeToString(to));
        line.setSubtitleString(text);
    }
    // The second line starts where the first ends, so no bare stamp stands between them; the gap
    // before 125 s needs one at 2.50. The 30 of the first word puts the next word stamp at 2.30.
    EXPECT_EQ(LrcFormat::write(data),
              u"[ti:标题]\n[00:01.00]一 二\n[00:02.00]<00:02.00>三<00:02.30>四"
              u"<00:02.50>\n[00:02.50]\n[02:05.00]五\n[02:06.00]\n"_qs);
}

} // namespace

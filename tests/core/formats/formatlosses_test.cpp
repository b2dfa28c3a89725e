/*
 * Checks which parts of a script FormatLosses names as lost for each target format, and when its
 * warning stays empty. A table compares the exact list, order included, for one script that mixes
 * styles, a comment, a position and tags. The other tests build small scripts for the warning text
 * and the overlap count. Lines come from lineAt, which takes milliseconds.
 */
#include "formats/formatlosses.h"

#include "model/timecode.h"

#include <gtest/gtest.h>

namespace {

SubtitleModel lineAt(qint64 from, qint64 to, const QString &text,
                     const QString &style = u"Default"_qs)
{
    SubtitleModel line;
    line.setFromTime(TimeCode::convertTimeToString(from));
    line.setToTime(TimeCode::convertTimeToString(to));
    line.setSubtitleString(text);
    line.setStyleName(style);
    return line;
}

struct LossCase
{
    const char *name;
    SubtitleFormat format;
    QStringList losses;
};

// A script with a second style, a comment, a placed line and three tags.
SubtitleData script()
{
    SubtitleData data;
    data.arraStyle = {{u"Default"_qs, u",Arial,20"_qs}, {u"Top"_qs, u",Arial,20"_qs}};
    // Four tags in all: \pos, \i1, \i0 and \k20. BCC counts all 4, although \pos is also named as
    // a position; LRC counts 3, because \k20 survives as a word stamp.
    data.array = {lineAt(0, 1000, u"{\\pos(1,2)\\i1}一{\\i0}"_qs, u"Top"_qs),
                  lineAt(1000, 2000, u"备注"_qs), lineAt(2000, 3000, u"{\\k20}二"_qs)};
    data.array[1].setComment(true);
    return data;
}

TEST(FormatLosses, eachFormatNamesWhatItCannotHold)
{
    const LossCase cases[] = {
        {"ass", SubtitleFormat::Ass, {}},
        {"srt", SubtitleFormat::Srt, {u"1 条注释行"_qs, u"样式"_qs}},
        // \pos becomes the cue's position and line settings.
        {"vtt", SubtitleFormat::WebVtt, {u"样式"_qs}},
        {"bcc",
         SubtitleFormat::Bcc,
         {u"1 条注释行"_qs, u"样式"_qs, u"位置"_qs, u"4 个特效标签"_qs}},
        // Karaoke tags become word stamps.
        {"lrc",
         SubtitleFormat::Lrc,
         {u"1 条注释行"_qs, u"样式"_qs, u"位置"_qs, u"3 个特效标签"_qs}},
        {"ttml", SubtitleFormat::Ttml, {u"1 条注释行"_qs, u"样式"_qs, u"位置"_qs}},
    };
    const SubtitleData data = script();
    for (const LossCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatLosses::of(data, c.format), c.losses);
    }
}

TEST(FormatLosses, plainLinesLoseNothingAnywhere)
{
    SubtitleData data;
    data.arraStyle = {{u"Default"_qs, u",Arial,20"_qs}};
    // The first line ends at 1000, exactly where the second starts; touching must not count as an
    // overlap.
    data.array = {lineAt(0, 1000, u"一"_qs), lineAt(1000, 2000, u"二"_qs)};
    for (SubtitleFormat format : {SubtitleFormat::Srt, SubtitleFormat::WebVtt, SubtitleFormat::Bcc,
                                  SubtitleFormat::Lrc, SubtitleFormat::Ttml}) {
        EXPECT_TRUE(FormatLosses::warning(data, format).isEmpty()) << int(format);
    }
}

TEST(FormatLosses, overlappingLinesAreCountedForBccAndLrc)
{
    SubtitleData data;
    // The third line starts at 2500, after the second has ended at 2000 but before the first ends
    // at 3000. Comparing neighbours alone would find one overlap, not two.
    data.array = {lineAt(0, 3000, u"一"_qs), lineAt(1000, 2000, u"二"_qs),
                  lineAt(2500, 4000, u"三"_qs), lineAt(5000, 6000, u"四"_qs)};
    EXPECT_EQ(FormatLosses::overlapCount(data), 2);
    EXPECT_EQ(FormatLosses::warning(data, SubtitleFormat::Bcc),
              u"有 2 处字幕时间重叠，B站会拒收。"_qs);
    EXPECT_TRUE(
        FormatLosses::warning(data, SubtitleFormat::Lrc).startsWith(u"有 2 处字幕时间重叠"_qs));
    EXPECT_TRUE(FormatLosses::warning(data, SubtitleFormat::WebVtt).isEmpty());
}

} // namespace

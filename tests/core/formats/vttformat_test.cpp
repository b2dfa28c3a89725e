/*
 * Checks reading, writing and converting WebVTT. A cue read from a file keeps its tags as written,
 * with the SubtitleData marked as WebVTT markup, so writing it as WebVTT again can give back the
 * same bytes. Tags are turned into override blocks or SRT tags only when another format is
 * written, and override blocks become tags in the opposite direction. Header text, STYLE, REGION
 * and NOTE blocks travel with the data, but only between WebVTT files.
 */
#include "formats/subtitlefile.h"
#include "formats/vttformat.h"
#include "formats/vtttags.h"

#include <gtest/gtest.h>

namespace {

// The outcome is optional: a caller that only wants the lines leaves it out and a local one takes
// its place, so parse is given a valid pointer either way.
SubtitleData readVtt(const QString &text, ReadOutcome *outcome = nullptr)
{
    SubtitleData data;
    ReadOutcome local;
    SubtitleFile::parse(text, SubtitleFormat::WebVtt, data, nullptr, outcome ? outcome : &local);
    return data;
}

struct RoundTripCase
{
    const char *name;
    const char *file;
};

// Files already in the writer's layout: read and written again they come back byte for byte.
const RoundTripCase roundTrips[] = {
    {"cue settings",
     "WEBVTT\n\n00:00:01.000 --> 00:00:02.000 align:start line:10% position:20%,line-left "
     "size:50% vertical:rl\nA\n\n"},
    {"identifiers", "WEBVTT\n\nintro\n00:00:01.000 --> 00:00:02.000\nA\n\n"
                    "第 2 条\n00:00:03.000 --> 00:00:04.000 align:end\nB\n\n"},
    {"header and blocks", "WEBVTT - 标题\nKind: captions\n\nSTYLE\n::cue(.y) { color: yellow }\n\n"
                          "REGION\nid:r1 width:40%\n\nNOTE 说明\n两行\n\n"
                          "00:00:01.000 --> 00:00:02.000 region:r1\nA\n\n"},
    {"note between cues", "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\n\nNOTE 这里换人\n\n"
                          "00:00:03.000 --> 00:00:04.000\nB\n\n"},
    {"tags kept as written",
     "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n<v Bob>你好 <i>x</i> <c.yellow>&amp;</c>\n"
     "<ruby>漢字<rt>かんじ</rt></ruby> <b>b</b> <u>u</u>\n\n"},
    {"past a day", "WEBVTT\n\n25:00:00.000 --> 25:00:01.500\nA\n\n"},
};

class VttRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(VttRoundTrip, comesBackAsItWas)
{
    const QString file = QString::fromUtf8(GetParam().file);
    ReadOutcome outcome;
    const SubtitleData data = readVtt(file, &outcome);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    // Compares the whole file, so a changed blank line, setting order or entity fails as surely as
    // a lost cue. Hours are not wrapped at a day: 25:00:00.000 has to return as 25, not 01.
    EXPECT_EQ(VttFormat::write(data), file);
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so a case name needs
// its spaces replaced and must hold no other punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, VttRoundTrip, testing::ValuesIn(roundTrips), [](const auto &info) {
    QString name = QString::fromUtf8(info.param.name);
    return name.replace(u' ', u'_').toStdString();
});

TEST(VttRead, cueBecomesALineWithItsIdentifierAndSettings)
{
    // The start has no hours and the end has a one-digit hour; both come out in the two-digit
    // layout with a comma. The identifier is held as the actor, the settings as the scroll text,
    // and the text rows are joined with \r\n.
    const SubtitleData data =
        readVtt(u"WEBVTT\n\nintro\n01:02.500 --> 1:02:03.004 align:start\n一\n二\n"_qs);
    ASSERT_EQ(data.array.size(), 1);
    const SubtitleModel &line = data.array.front();
    EXPECT_EQ(line.FromTime(), u"00:01:02,500"_qs);
    EXPECT_EQ(line.ToTime(), u"01:02:03,004"_qs);
    EXPECT_EQ(line.actor(), u"intro"_qs);
    EXPECT_EQ(line.CurrentScroll(), u"align:start"_qs);
    EXPECT_EQ(line.SubtitleString(), u"一\r\n二"_qs);
    EXPECT_EQ(data.textMarkup, TextMarkup::WebVtt);
}

TEST(VttTime, readsBothFormsAndNothingElse)
{
    // Hours may be missing or have any of the widths shown, but minutes and seconds need two
    // digits, the fraction three, and the separator must be a dot. 01:02.500 is 62 × 1000 + 500 =
    // 62500, and 123 hours are 123 × 3600000 = 442800000. Minute or second values of 60 are
    // refused, not carried over.
    const std::pair<const char16_t *, std::optional<qint64>> cases[] = {
        {u"01:02.500", 62500},         {u"00:00:00.001", 1},       {u"1:02:03.004", 3723004},
        {u"123:00:00.000", 442800000}, {u"01:02.5", std::nullopt}, {u"01:60.000", std::nullopt},
        {u"01:02,500", std::nullopt},  {u"1:2.500", std::nullopt}, {u"", std::nullopt},
    };
    for (const auto &[text, ms] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_EQ(VttFormat::readTime(text), ms);
    }
}

TEST(VttRead, refusesWithTheRowThatFailed)
{
    // In the third case the first cue is good and the fault is on row 6, yet the list must still
    // be empty: a refused file gives no partial result. In the last one the row named is that of
    // the times, not of the identifier above them.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"1\n00:00:01.000 --> 00:00:02.000\nA\n", u"第 1 行"},
        {u"WEBVTTX\n", u"第 1 行"},
        {u"WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\n\n00:00:03 --> 00:00:04.000\nB\n",
         u"第 6 行"},
        {u"WEBVTT\n\nid\n00:00:01.000 --> 00:00:0x.000\nA\n", u"第 4 行"},
    };
    for (const auto &[text, row] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        ReadOutcome outcome;
        const SubtitleData data = readVtt(QString::fromUtf16(text), &outcome);
        EXPECT_TRUE(outcome.error.startsWith(QString::fromUtf16(row)))
            << outcome.error.toStdString();
        EXPECT_TRUE(data.array.isEmpty());
    }
}

TEST(VttTags, mapToOverrideTagsWhereOneExistsAndGoOtherwise)
{
    // Voice, class and timestamp tags have no override counterpart, so they go and their text
    // stays. Ruby text is kept in full-width brackets after its base, and a class on an <i> is
    // dropped without losing the italics.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"<i>a</i> <b>b</b> <u>c</u>", u"{\\i1}a{\\i0} {\\b1}b{\\b0} {\\u1}c{\\u0}"},
        {u"<v Bob>hi</v>", u"hi"},
        {u"<c.yellow.big>x</c>", u"x"},
        {u"<ruby>漢字<rt>かんじ</rt></ruby>", u"漢字（かんじ）"},
        {u"a <00:00:01.000>b", u"a b"},
        {u"&lt;&amp;&gt;&nbsp;", u"<&>\u00a0"},
        {u"<i.loud>x</i>", u"{\\i1}x{\\i0}"},
    };
    for (const auto &[vtt, ass] : cases) {
        SCOPED_TRACE(QString::fromUtf16(vtt).toStdString());
        EXPECT_EQ(VttTags::toOverrideBlocks(vtt), QString::fromUtf16(ass));
    }
}

TEST(VttWrite, overrideBlocksBecomeTagsAndTextIsEscaped)
{
    SubtitleData data;
    SubtitleModel &line = data.array.emplaceBack();
    line.setFromTime(u"00:00:01,000"_qs);
    line.setToTime(u"00:00:02,500"_qs);
    // A blank row would end the cue early, so it is dropped, and "-->" is escaped because it would
    // read as a row of times. The first block is split: \an8 becomes the setting line:0 and \i1
    // becomes a tag.
    line.setSubtitleString(u"{\\an8\\i1}斜{\\i0} a<b & c\r\n\r\n--> {\\b1}粗"_qs);
    EXPECT_EQ(VttFormat::write(data), u"WEBVTT\n\n00:00:01.000 --> 00:00:02.500 line:0\n"
                                      u"<i>斜</i> a&lt;b &amp; c\n--&gt; <b>粗</b>\n\n"_qs);
}

TEST(VttWrite, isUtf8WhateverEncodingIsAsked)
{
    SubtitleData data = readVtt(u"WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n中文\n"_qs);
    // WebVTT is defined as UTF-8 only, so the GBK asked for here must have no effect on the bytes.
    const EncodedText encoded =
        SubtitleFile::write(data, SubtitleFormat::WebVtt, OutputEncoding::Gbk);
    ASSERT_TRUE(encoded.ok);
    EXPECT_TRUE(encoded.bytes.contains("中文"));
}

TEST(VttWrite, assEffectIsNoCueSettingAndScriptSectionsAreNoBlocks)
{
    SubtitleData data;
    // Kept sections and the scroll text serve both formats, so the writer has to tell a script's
    // [Fonts] section and "Banner;5" effect from WebVTT blocks and cue settings.
    data.keptSections.append(KeptSection{{u"[Fonts]"_qs, u"fontname: a.ttf"_qs}});
    SubtitleModel &line = data.array.emplaceBack();
    line.setFromTime(u"00:00:01,000"_qs);
    line.setToTime(u"00:00:02,000"_qs);
    line.setCurrentScroll(u"Banner;5"_qs);
    line.setSubtitleString(u"A"_qs);
    EXPECT_EQ(VttFormat::write(data), u"WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\n\n"_qs);
}

TEST(VttConvert, toAssKeepsNoVttBlockAndMapsTags)
{
    const SubtitleData data = readVtt(
        u"WEBVTT\n\nSTYLE\n::cue { color: red }\n\n00:00:01.000 --> 00:00:02.000\n<v A><i>x</i>\n"_qs);
    const EncodedText ass = SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Utf8);
    ASSERT_TRUE(ass.ok);
    const QString text = QString::fromUtf8(ass.bytes);
    // The leading comma ends the Effect field, which shows that the voice tag left nothing in
    // front of the text.
    EXPECT_TRUE(text.contains(u",{\\i1}x{\\i0}\r\n"_qs)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"STYLE"_qs));
    EXPECT_FALSE(text.contains(u"WEBVTT"_qs));
    const EncodedText srt = SubtitleFile::write(data, SubtitleFormat::Srt, OutputEncoding::Utf8);
    EXPECT_TRUE(QString::fromUtf8(srt.bytes).contains(u"\r\n<i>x</i>\r\n"_qs));
}

} // namespace

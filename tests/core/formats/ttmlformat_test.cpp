/*
 * Checks TTML in both directions: lines built in memory are written as XML text, and XML text is
 * parsed back into lines. Writing is compared by fragments of the output, while reading goes
 * through SubtitleFile::parse, which fills a SubtitleData and reports through a ReadOutcome. The
 * round trip joins the two, so a style or line break has to survive as markup and return as the
 * same override block. Refused input must name the failing row and leave no lines behind.
 */
#include "formats/subtitlefile.h"
#include "formats/ttmlformat.h"

#include "model/timecode.h"

#include <gtest/gtest.h>

namespace {

SubtitleModel lineAt(qint64 from, qint64 to, const QString &text)
{
    SubtitleModel line;
    line.setFromTime(TimeCode::convertTimeToString(from));
    line.setToTime(TimeCode::convertTimeToString(to));
    line.setSubtitleString(text);
    return line;
}

TEST(TtmlWrite, oneParagraphPerLineWithBreaksAndStyledSpans)
{
    SubtitleData data;
    // Override colours are written blue-green-red, so \c&H0000FF& has to come out as #FF0000. Bold
    // and colour open in one block and close in one block, which gives a single span carrying both
    // attributes. The last start, 3723004 ms, is 1 h + 2 min + 3 s + 4 ms, and its text "<u>" is
    // plain characters that must be escaped.
    data.array = {lineAt(1000, 2500, u"一\r\n{\\i1}斜{\\i0} & {\\b1\\c&H0000FF&}红{\\b0\\c}"_qs),
                  lineAt(3000, 4000, u"注释"_qs), lineAt(3723004, 3724000, u"<u>"_qs)};
    data.array[1].setComment(true);
    const QString ttml = TtmlFormat::write(data);
    EXPECT_TRUE(
        ttml.contains(u"<p begin=\"00:00:01.000\" end=\"00:00:02.500\">一<br/>"
                      u"<span tts:fontStyle=\"italic\">斜</span> &amp; "
                      u"<span tts:fontWeight=\"bold\" tts:color=\"#FF0000\">红</span></p>"_qs))
        << ttml.toStdString();
    EXPECT_TRUE(ttml.contains(u"<p begin=\"01:02:03.004\" end=\"01:02:04.000\">&lt;u&gt;</p>"_qs));
    // A comment line is left out of the output altogether, not written as an empty paragraph.
    EXPECT_FALSE(ttml.contains(u"注释"_qs));
    EXPECT_TRUE(ttml.contains(u"xmlns=\"http://www.w3.org/ns/ttml\""_qs));
    EXPECT_TRUE(ttml.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tt "_qs))
        << ttml.toStdString();
}

TEST(TtmlRoundTrip, linesAndStylesComeBack)
{
    SubtitleData data;
    data.array = {lineAt(1000, 2500, u"一\r\n{\\i1}斜{\\i0} 正"_qs),
                  lineAt(3000, 4000, u"{\\u1}下{\\u0}"_qs)};
    SubtitleData read;
    ReadOutcome outcome;
    SubtitleFile::parse(TtmlFormat::write(data), SubtitleFormat::Ttml, read, nullptr, &outcome);
    // Fatal on purpose: the at() calls below need both lines to be there.
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    ASSERT_EQ(read.array.size(), 2);
    EXPECT_EQ(read.array.at(0).FromTime(), u"00:00:01,000"_qs);
    EXPECT_EQ(read.array.at(0).ToTime(), u"00:00:02,500"_qs);
    EXPECT_EQ(read.array.at(0).SubtitleString(), u"一\r\n{\\i1}斜{\\i0} 正"_qs);
    EXPECT_EQ(read.array.at(1).SubtitleString(), u"{\\u1}下{\\u0}"_qs);
}

TEST(TtmlRead, timeExpressions)
{
    // Frames count at 30 to the second when the document gives no rate: 00:00:01:15 is 1 s + 15/30
    // s = 1,500 and 10f is 333 ms. A dur is added to the begin, so 1m with 0.5h ends at 31
    // minutes.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"begin=\"1.5s\" end=\"2500ms\"", u"00:00:01,500-00:00:02,500"},
        {u"begin=\"00:00:01:15\" end=\"00:00:02.250\"", u"00:00:01,500-00:00:02,250"},
        {u"begin=\"1m\" dur=\"0.5h\"", u"00:01:00,000-00:31:00,000"},
        {u"begin=\"10f\" end=\"00:00:03\"", u"00:00:00,333-00:00:03,000"},
    };
    for (const auto &[attributes, times] : cases) {
        SCOPED_TRACE(QString::fromUtf16(attributes).toStdString());
        const QString text = u"<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div><p "_qs +
                             QString::fromUtf16(attributes) + u">a</p></div></body></tt>"_qs;
        SubtitleData data;
        ReadOutcome outcome;
        SubtitleFile::parse(text, SubtitleFormat::Ttml, data, nullptr, &outcome);
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        ASSERT_EQ(data.array.size(), 1);
        EXPECT_EQ(data.array.front().FromTime() + u'-' + data.array.front().ToTime(),
                  QString::fromUtf16(times));
    }
}

TEST(TtmlRead, refusesWithTheRowThatFailed)
{
    // Rows count from 1 and blank ones are included, which is why the unreadable "soon" is on row
    // 4. The first case is malformed XML, the second well-formed XML with a bad time, and the
    // third has the wrong root element.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"<tt>\n<body>\n<p begin=\"1s\" end=\"2s\">a</b>\n</body></tt>", u"第 3 行"},
        {u"<tt>\n<body>\n\n<p begin=\"soon\" end=\"2s\">a</p></body></tt>", u"第 4 行"},
        {u"<html/>", u"第 1 行"},
    };
    for (const auto &[text, row] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        SubtitleData data;
        ReadOutcome outcome;
        SubtitleFile::parse(QString::fromUtf16(text), SubtitleFormat::Ttml, data, nullptr,
                            &outcome);
        EXPECT_TRUE(outcome.error.startsWith(QString::fromUtf16(row)))
            << outcome.error.toStdString();
        EXPECT_TRUE(data.array.isEmpty());
    }
}

} // namespace

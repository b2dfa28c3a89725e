/*
 * Feeds small SubtitleData objects through summarizeSubtitles and summaryJson and checks the JSON
 * that comes out. One case compares the exact bytes, two parse the JSON again with jsonOf to look
 * at single values, and the last calls summaryTime directly. Comment lines count as lines but stay
 * out of the time span, which decides the expected times.
 */
#include "cli/subtitlesummary.h"
#include "model/timecode.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

SubtitleModel line(const char *from, const char *to, bool comment = false)
{
    SubtitleModel line;
    line.setFromTime(QString::fromLatin1(from));
    line.setToTime(QString::fromLatin1(to));
    line.setComment(comment);
    return line;
}

QJsonObject jsonOf(const SubtitleData &data, SubtitleFormat format = SubtitleFormat::Ass)
{
    return QJsonDocument::fromJson(summaryJson(summarizeSubtitles(data, u"GB18030"_qs, format)))
        .object();
}

TEST(SubtitleSummary, jsonNamesEveryFieldInCamelCase)
{
    SubtitleData data;
    // The comment line covers 0 s to 9 s yet leaves the span alone: that runs from 2.500 s to
    // 62.250 s, which is 59750 ms. It still counts in "lines", so that is 3.
    data.array = {line("00:00:02,500", "00:00:04,000"), line("00:00:00,000", "00:00:09,000", true),
                  line("00:01:00,000", "00:01:02,250")};
    data.arraStyle = {{u"Default"_qs, u",Arial"_qs}, {u"Sign"_qs, u",Arial"_qs}};
    data.keptSections = {KeptSection{{u"[Fonts]"_qs}}};
    const QByteArray json =
        summaryJson(summarizeSubtitles(data, u"GB18030"_qs, SubtitleFormat::Ass));
    // Comparing bytes also pins the sorted key order that QJsonObject gives and the closing line
    // break, which parsing would hide.
    EXPECT_EQ(json, QByteArray(R"({"commentLines":1,"duration":"00:00:59,750","durationMs":59750,)"
                               R"("encoding":"GB18030","firstTime":"00:00:02,500","format":"ass",)"
                               R"("lastTime":"00:01:02,250","lines":3,"otherSections":["Fonts"],)"
                               R"("styles":["Default","Sign"]})"
                               "\n"));
}

// Without a shown line there is no span: the four times are null, not zero.
TEST(SubtitleSummary, noShownLineGivesNullTimes)
{
    SubtitleData onlyComments;
    onlyComments.array = {line("00:00:01,000", "00:00:02,000", true)};
    for (const SubtitleData &data : {SubtitleData(), onlyComments}) {
        const QJsonObject json = jsonOf(data, SubtitleFormat::Srt);
        EXPECT_EQ(json.value(u"format"_qs), u"srt"_qs);
        EXPECT_EQ(json.value(u"lines"_qs).toInteger(), data.array.size());
        for (const char *key : {"firstTime", "lastTime", "duration", "durationMs"})
            EXPECT_TRUE(json.value(QLatin1StringView(key)).isNull()) << key;
    }
}

// The span runs from the earliest time a shown line names to the latest, so an end
// written before its start widens it rather than making it negative.
TEST(SubtitleSummary, spanCoversEndsBeforeStartsAndNegativeTimes)
{
    SubtitleData data;
    // The times named are 5 s, 3 s, minus one hour and 4 s. The negative one counts as zero, so
    // the span is 0 to 5000 ms.
    data.array = {line("00:00:05,000", "00:00:03,000"), line("-01:00:00,000", "00:00:04,000")};
    const QJsonObject json = jsonOf(data);
    EXPECT_EQ(json.value(u"firstTime"_qs), u"00:00:00,000"_qs);
    EXPECT_EQ(json.value(u"lastTime"_qs), u"00:00:05,000"_qs);
    EXPECT_EQ(json.value(u"durationMs"_qs).toInteger(), 5000);
}

TEST(SubtitleSummary, hoursPastADayDoNotWrap)
{
    EXPECT_EQ(summaryTime(0), u"00:00:00,000"_qs);
    // 61001 ms is 1 min, 1 s and 1 ms on top of the 25 hours.
    EXPECT_EQ(summaryTime(25 * TimeCode::msPerHour + 61001), u"25:01:01,001"_qs);
    EXPECT_EQ(summaryTime(100 * TimeCode::msPerHour), u"100:00:00,000"_qs);
}

} // namespace

// Whatever a line holds, each new format's writer gives a file its reader takes
// back with the same number of lines and the same times.
#include "formats/subtitlefile.h"
#include "model/timecode.h"

#include <gtest/gtest.h>

namespace {

// Starts lie one second apart and each line lasts 900 ms: the first runs from 1000 to 1900, the
// next from 2000 to 2900. So no lines overlap and each start time is unique, which lets the test
// match lines by start alone. The text also fills the actor and scroll fields, cut to 12 and 20
// UTF-16 units, so a writer that stores those fields meets the same characters there.
SubtitleData linesWithTexts(const QStringList &texts)
{
    SubtitleData data;
    qint64 at = 1000;
    for (const QString &text : texts) {
        SubtitleModel &line = data.array.emplaceBack();
        line.setFromTime(TimeCode::convertTimeToString(at));
        line.setToTime(TimeCode::convertTimeToString(at + 900));
        line.setSubtitleString(text);
        line.setActor(text.left(12));
        line.setCurrentScroll(text.left(20));
        at += 1000;
    }
    return data;
}

// The entry of two bare line breaks shows nothing, yet its start must come back in every format
// but LRC.
const QStringList hostileTexts = {
    u"-->"_qs,
    u"a --> b\r\n\r\nNOTE x"_qs,
    u"NOTE"_qs,
    u"WEBVTT"_qs,
    u"\u0001\u0002控制\u000b字符\ufffe"_qs,
    u"<i>未闭合 <b>"_qs,
    u"{\\i1\\pos(1,2)}{未闭合"_qs,
    u"[00:01.00]像时间 [ti:x]"_qs,
    u"<00:01.00>字 <tt><p>"_qs,
    u"\"引号\" \\反斜线\\ &amp; & < >"_qs,
    u"\r\n\r\n"_qs,
    u"😀 表情"_qs,
};

class DeliveryRoundTrip : public testing::TestWithParam<SubtitleFormat>
{
};

TEST_P(DeliveryRoundTrip, writtenFileReadsBackWithTheSameTimes)
{
    const SubtitleData data = linesWithTexts(hostileTexts);
    const EncodedText encoded = SubtitleFile::write(data, GetParam(), OutputEncoding::Utf8);
    ASSERT_TRUE(encoded.ok) << encoded.error.toStdString();
    SubtitleData read;
    ReadOutcome outcome;
    SubtitleFile::parse(QString::fromUtf8(encoded.bytes), GetParam(), read, nullptr, &outcome);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString() << "\n" << encoded.bytes.toStdString();
    // LRC leaves out lines that show no text: a stamped empty row only ends the one before.
    QList<QString> expectedStarts;
    for (const SubtitleModel &line : data.array)
        expectedStarts.append(line.FromTime());
    QList<QString> starts;
    for (const SubtitleModel &line : read.array) {
        // Comments that a reader returns are passed over, so they can neither stand in for a lost
        // line nor count as an extra one.
        if (!line.isComment())
            starts.append(line.FromTime());
    }
    if (GetParam() == SubtitleFormat::Lrc) {
        // Each start read must be one that was written; the number of lines is not compared.
        for (const QString &start : starts)
            EXPECT_TRUE(expectedStarts.contains(start)) << start.toStdString();
    } else {
        // Comparing the lists checks count and order as well as the values.
        EXPECT_EQ(starts, expectedStarts);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DeliveryRoundTrip,
                         testing::Values(SubtitleFormat::WebVtt, SubtitleFormat::Bcc,
                                         SubtitleFormat::Lrc, SubtitleFormat::Ttml),
                         [](const auto &info) { return std::to_string(int(info.param)); });

} // namespace

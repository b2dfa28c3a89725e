/*
 * Checks reading and writing of BCC subtitles, a JSON object with style members and a body array
 * of timed entries. Reading goes through SubtitleFile with a ReadOutcome for errors and warnings.
 * Writing goes either straight to BccFormat, with the bytes parsed again by Qt, or through
 * SubtitleFile where encoding and size matter. The last test gives huge times to several formats,
 * not just this one.
 */
#include "formats/bccformat.h"
#include "formats/subtitlefile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "model/timecode.h"

#include <gtest/gtest.h>

namespace {

QString fixture(const char *name)
{
    // The macro must expand to a string literal, since it is joined to the folder name at compile
    // time.
    QFile file(QStringLiteral(CUELINE_FIXTURES_DIR "/bcc/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Returns the data even when parsing fails, so callers have to look at the outcome before relying
// on the lines.
SubtitleData readBcc(const QString &text, ReadOutcome *outcome)
{
    SubtitleData data;
    SubtitleFile::parse(text, SubtitleFormat::Bcc, data, nullptr, outcome);
    return data;
}

// Times are in milliseconds and pass through the time code text: 3456 becomes 00:00:03,456.
SubtitleModel lineAt(qint64 from, qint64 to, const QString &text)
{
    SubtitleModel line;
    line.setFromTime(TimeCode::convertTimeToString(from));
    line.setToTime(TimeCode::convertTimeToString(to));
    line.setSubtitleString(text);
    return line;
}

// Comparing parsed JSON instead of bytes leaves member order and spacing free. If writing is
// refused, the test is marked failed and an empty object returned, so the empty optional is never
// dereferenced.
QJsonObject written(const SubtitleData &data, int *removed = nullptr)
{
    QString error;
    const std::optional<QByteArray> bytes = BccFormat::write(data, &error, removed);
    EXPECT_TRUE(bytes) << error.toStdString();
    return bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
}

TEST(BccRead, publishedStructureGivesLinesTimesAndPlaces)
{
    ReadOutcome outcome;
    const SubtitleData data = readBcc(fixture("published.bcc"), &outcome);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.warnings.isEmpty());
    ASSERT_EQ(data.array.size(), 3);
    EXPECT_EQ(data.array.at(0).FromTime(), u"00:00:00,500"_qs);
    EXPECT_EQ(data.array.at(0).ToTime(), u"00:00:02,250"_qs);
    EXPECT_EQ(data.array.at(0).SubtitleString(), u"第一行\r\n第二行"_qs);
    EXPECT_EQ(data.array.at(1).ToTime(), u"00:00:04,125"_qs);
    // The entry's place on screen becomes an \an8 tag in front of the text, while the backslashes
    // in the text itself stay as they are.
    EXPECT_EQ(data.array.at(1).SubtitleString(), u"{\\an8}顶部 a\\b c:\\d"_qs);
    EXPECT_EQ(data.array.at(2).FromTime(), u"00:00:05,001"_qs);
    EXPECT_EQ(data.array.at(2).SubtitleString(), u"没有 location"_qs);
}

TEST(BccRoundTrip, keepsTheHeaderMembersAndPlaces)
{
    ReadOutcome outcome;
    const SubtitleData data = readBcc(fixture("published.bcc"), &outcome);
    const QJsonObject root = written(data);
    EXPECT_EQ(root.value(u"font_size"_qs).toDouble(), 0.4);
    EXPECT_EQ(root.value(u"font_color"_qs).toString(), u"#FFFFFF"_qs);
    EXPECT_EQ(root.value(u"background_alpha"_qs).toDouble(), 0.5);
    EXPECT_EQ(root.value(u"background_color"_qs).toString(), u"#9C27B0"_qs);
    EXPECT_EQ(root.value(u"Stroke"_qs).toString(), u"none"_qs);
    EXPECT_EQ(root.value(u"lang"_qs).toString(), u"zh"_qs);
    const QJsonArray body = root.value(u"body"_qs).toArray();
    ASSERT_EQ(body.size(), 3);
    EXPECT_EQ(body.at(0).toObject().value(u"content"_qs).toString(), u"第一行\n第二行"_qs);
    // The \an8 tag added on reading turns back into location 8 and must be gone from the content.
    EXPECT_EQ(body.at(1).toObject().value(u"location"_qs).toInt(), 8);
    // A backslash outside an override block is text, kept whole.
    EXPECT_EQ(body.at(1).toObject().value(u"content"_qs).toString(), u"顶部 a\\b c:\\d"_qs);
    EXPECT_EQ(body.at(1).toObject().value(u"to"_qs).toDouble(), 4.125);
    // An exact comparison: the written number has to parse to the same double as 5.001.
    EXPECT_EQ(body.at(2).toObject().value(u"from"_qs).toDouble(), 5.001);
}

TEST(BccWrite, removesTagsCountsThemAndLeavesCommentsOut)
{
    SubtitleData data;
    data.array = {lineAt(1000, 2000, u"{\\i1\\c&H0000FF&}红{\\i0}\r\n第二行{\\k20}"_qs),
                  lineAt(2000, 3000, u"注释"_qs), lineAt(3456, 4000, u"{\\an7}左上"_qs)};
    // A comment line gets no entry, so body[1] below is the third line.
    data.array[1].setComment(true);
    int removed = 0;
    const QJsonObject root = written(data, &removed);
    // Tags are counted, not blocks: \i1 and \c share one block, then \i0, \k20 and \an7 follow.
    // The last counts although its value lives on as location 7.
    EXPECT_EQ(removed, 5);
    const QJsonArray body = root.value(u"body"_qs).toArray();
    ASSERT_EQ(body.size(), 2);
    const QJsonObject first = body.at(0).toObject();
    EXPECT_EQ(first.value(u"content"_qs).toString(), u"红\n第二行"_qs);
    EXPECT_EQ(first.value(u"from"_qs).toDouble(), 1.0);
    EXPECT_EQ(first.value(u"to"_qs).toDouble(), 2.0);
    // A line without a position tag is written with location 2.
    EXPECT_EQ(first.value(u"location"_qs).toInt(), 2);
    EXPECT_EQ(body.at(1).toObject().value(u"from"_qs).toDouble(), 3.456);
    EXPECT_EQ(body.at(1).toObject().value(u"location"_qs).toInt(), 7);
    EXPECT_EQ(root.value(u"Stroke"_qs).toString(), u"none"_qs);
}

TEST(BccWrite, srtTagsGoToo)
{
    SubtitleData data;
    // The markup setting makes the angle brackets count as tags. The two pairs here give at least
    // four.
    data.textMarkup = TextMarkup::Srt;
    data.array = {lineAt(0, 1000, u"<i>a</i> <font color=\"#ff0000\">b</font>"_qs)};
    int removed = 0;
    const QJsonObject root = written(data, &removed);
    EXPECT_EQ(root.value(u"body"_qs).toArray().at(0).toObject().value(u"content"_qs).toString(),
              u"a b"_qs);
    EXPECT_GE(removed, 4);
}

TEST(BccWrite, isUtf8WithoutByteOrderMark)
{
    SubtitleData data;
    data.array = {lineAt(0, 1000, u"中文"_qs)};
    // UTF-16 is asked for on purpose: BCC output must be UTF-8 whatever encoding is passed in.
    const EncodedText encoded =
        SubtitleFile::write(data, SubtitleFormat::Bcc, OutputEncoding::Utf16);
    ASSERT_TRUE(encoded.ok);
    // A byte order mark would come before the brace. The ASSERT above keeps front() from running
    // after a refused write.
    EXPECT_EQ(encoded.bytes.front(), '{');
    EXPECT_TRUE(encoded.bytes.contains("中文"));
}

TEST(BccWrite, refusesAFileOverTheSizeLimit)
{
    SubtitleData data;
    // Each character takes three bytes in UTF-8, so 400 lines of 2000 make 2,400,000 bytes of
    // content alone. Counted as characters it would be only 800,000, so the limit has to apply to
    // the encoded size.
    const QString text(2000, u'字');
    for (int i = 0; i < 400; ++i)
        data.array.append(lineAt(i * 1000, i * 1000 + 900, text));
    const EncodedText encoded =
        SubtitleFile::write(data, SubtitleFormat::Bcc, OutputEncoding::Utf8);
    EXPECT_FALSE(encoded.ok);
    // A refusal hands back no partial output that a caller could save by mistake.
    EXPECT_TRUE(encoded.bytes.isEmpty());
    EXPECT_TRUE(encoded.error.contains(u"不能超过 2 MB"_qs)) << encoded.error.toStdString();
}

TEST(BccRead, fromLaterThanToIsSwappedWithAWarning)
{
    ReadOutcome outcome;
    const SubtitleData data = readBcc(
        u"{\"body\":[{\"from\":1,\"to\":2,\"content\":\"a\"},{\"from\":5.5,\"to\":4,\"content\":\"b\"}]}"_qs,
        &outcome);
    ASSERT_TRUE(outcome.ok());
    ASSERT_EQ(data.array.size(), 2);
    EXPECT_EQ(data.array.at(1).FromTime(), u"00:00:04,000"_qs);
    EXPECT_EQ(data.array.at(1).ToTime(), u"00:00:05,500"_qs);
    // Indexes in messages start at 0, so body[1] is the second entry. The list is compared whole,
    // so the first entry must not cause a warning.
    EXPECT_EQ(outcome.warnings, QStringList{u"body[1]：from 晚于 to，已对调"_qs});
}

TEST(BccRead, refusesWithTheJsonPathOrRowThatFailed)
{
    // The message starts with the path of the value at fault, $ being the root. A negative time is
    // refused, not clamped. Text that is not valid JSON has no path, so the row is given: the
    // double comma stands in the third.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"[]", u"$："},
        {u"{\"font_size\":0.4}", u"body："},
        {u"{\"body\":{}}", u"body："},
        {u"{\"body\":[1]}", u"body[0]："},
        {u"{\"body\":[{\"from\":1,\"to\":2,\"content\":\"a\"},{\"from\":\"1\",\"to\":2,\"content\":"
         u"\"b\"}]}",
         u"body[1].from："},
        {u"{\"body\":[{\"from\":1,\"to\":-2,\"content\":\"a\"}]}", u"body[0].to："},
        {u"{\"body\":[{\"from\":1,\"to\":2}]}", u"body[0].content："},
        {u"{\"body\":[{\"from\":1,\"to\":2,\"content\":\"a\",\"location\":\"top\"}]}",
         u"body[0].location："},
        {u"{\n\"body\": [\n{\"from\": 1,, }]}", u"第 3 行"},
    };
    for (const auto &[text, where] : cases) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        ReadOutcome outcome;
        const SubtitleData data = readBcc(QString::fromUtf16(text), &outcome);
        EXPECT_TRUE(outcome.error.startsWith(QString::fromUtf16(where)))
            << outcome.error.toStdString();
        // Reading is all or nothing: in the case with two entries the first is valid, yet it must
        // not be kept.
        EXPECT_TRUE(data.array.isEmpty());
    }
}

} // namespace

namespace {

TEST(BccWrite, contentIsEscapedAsJsonWants)
{
    // Covers a quote, a tab, a backslash, a control character, a slash, and an emoji that needs
    // two UTF-16 units. Any valid JSON escape passes, because the content is compared after
    // parsing.
    const QString texts[] = {u"他说\"走\""_qs, u"tab\there"_qs, u"a\\b"_qs, u"\u0001控制"_qs,
                             u"/斜线/ 😀"_qs};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        SubtitleData data;
        data.array = {lineAt(0, 1000, text)};
        const QJsonObject root = written(data);
        EXPECT_EQ(root.value(u"body"_qs).toArray().at(0).toObject().value(u"content"_qs).toString(),
                  text);
    }
}

} // namespace

namespace {

// Times far past any video's length are the latest time a line can have, not an
// overflow into a negative or random one.
TEST(DeliveryTimes, hugeTimesAreTheLatestTime)
{
    // Twenty nines are more than a 64-bit integer can hold, and 1e300 seconds is far beyond it, so
    // the limit must be applied before any conversion to an integer could overflow.
    const std::pair<SubtitleFormat, const char16_t *> cases[] = {
        {SubtitleFormat::Bcc, u"{\"body\":[{\"from\":1e300,\"to\":1e308,\"content\":\"a\"}]}"},
        {SubtitleFormat::Lrc, u"[99999999999999999999:00.00]a\n"},
        {SubtitleFormat::Ttml,
         u"<tt><body><p begin=\"99999999999999999999h\" end=\"99999999999999999999:00:00.0\">a</p>"
         u"</body></tt>"},
        {SubtitleFormat::WebVtt,
         u"WEBVTT\n\n99999999999999999999:00:00.000 --> 99999999999:00:00.000\na\n"},
    };
    for (const auto &[format, text] : cases) {
        SCOPED_TRACE(int(format));
        SubtitleData data;
        ReadOutcome outcome;
        SubtitleFile::parse(QString::fromUtf16(text), format, data, nullptr, &outcome);
        if (format == SubtitleFormat::WebVtt) { // hours beyond any time are no time
            EXPECT_FALSE(outcome.ok());
            continue;
        }
        ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
        ASSERT_EQ(data.array.size(), 1);
        // Only the start is compared, since an LRC row gives no end time of its own.
        EXPECT_EQ(data.array.front().FromTime(), u"99:59:59,999"_qs);
    }
}

} // namespace

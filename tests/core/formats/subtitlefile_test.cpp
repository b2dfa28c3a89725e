#include "formats/subtitlefile.h"
#include "formats/textdecoding.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

TEST(SubtitleFileTypes, typeNamesMatchInExactCase)
{
    EXPECT_EQ(SubtitleFile::formatOfTypeName(SubtitleFile::srtTypeName()), SubtitleFormat::Srt);
    EXPECT_EQ(SubtitleFile::formatOfTypeName(SubtitleFile::assTypeName()), SubtitleFormat::Ass);
    EXPECT_EQ(SubtitleFile::formatOfTypeName(u"srt 字幕"), SubtitleFormat::Ass);
    EXPECT_EQ(SubtitleFile::formatOfTypeName(u""), SubtitleFormat::Ass);
}

} // namespace

namespace {

SubtitleModel lineWith(const QString &text, bool comment = false)
{
    SubtitleModel line;
    line.setFromTime(u"00:00:01,000"_qs);
    line.setToTime(u"00:00:02,000"_qs);
    line.setSubtitleString(text);
    line.setStyleName(u"Default"_qs);
    line.setCurrentScroll(u""_qs);
    line.setComment(comment);
    return line;
}

struct UnencodableCase
{
    const char *name;
    SubtitleFormat format;
    StyleList styles;
    QStringList texts;     // one line each
    QString title;         // the script's title
    const char16_t *error; // nullptr: the save succeeds
};

const StyleEntry builtInDefault{u"Default"_qs, builtInDefaultStyleValue()};
const StyleEntry ownYaHei{u"Mine"_qs, u",微软雅黑,20,&H00FFFFFF"_qs};

class UnencodablePlace : public testing::TestWithParam<UnencodableCase>
{
};

// A character Big5 cannot hold is named with the place the user can find it in:
// the subtitle by its number, the style by its name; only what the format writes
// counts, so an SRT file never fails on a style.
TEST_P(UnencodablePlace, isNamedWhereTheFormatWritesIt)
{
    const UnencodableCase &c = GetParam();
    SubtitleData data;
    data.arraStyle = c.styles;
    data.scriptInfo.scriptInfoTitle = c.title;
    for (const QString &text : c.texts)
        data.array.append(lineWith(text));
    const EncodedText encoded = SubtitleFile::write(data, c.format, OutputEncoding::Big5);
    EXPECT_EQ(encoded.ok, c.error == nullptr) << encoded.error.toStdString();
    if (c.error)
        EXPECT_EQ(encoded.error, QString::fromUtf16(c.error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnencodablePlace,
    testing::Values(
        UnencodableCase{"srtNamesTheSubtitle",
                        SubtitleFormat::Srt,
                        {builtInDefault},
                        {u"甲"_qs, u"乙"_qs, u"第二行\n这"_qs},
                        {},
                        u"第 3 条字幕中的字符“这”(U+8FD9) 无法用 Big5 编码"},
        UnencodableCase{
            "srtWritesNoStyles", SubtitleFormat::Srt, {ownYaHei}, {u"繁體"_qs}, {}, nullptr},
        UnencodableCase{"assNamesTheSubtitle",
                        SubtitleFormat::Ass,
                        {builtInDefault},
                        {u"甲"_qs, u"这"_qs},
                        {},
                        u"第 2 条字幕中的字符“这”(U+8FD9) 无法用 Big5 编码"},
        UnencodableCase{"builtInDefaultFontIsSwapped",
                        SubtitleFormat::Ass,
                        {builtInDefault},
                        {u"繁體"_qs},
                        {},
                        nullptr},
        UnencodableCase{"ownStyleFontIsNamed",
                        SubtitleFormat::Ass,
                        {builtInDefault, ownYaHei},
                        {u"繁體"_qs},
                        {},
                        u"样式“Mine”的字体“微软雅黑”中的字符“软”(U+8F6F) 无法用 Big5 编码"},
        UnencodableCase{"headerIsNamed",
                        SubtitleFormat::Ass,
                        {builtInDefault},
                        {u"繁體"_qs},
                        u"这"_qs,
                        u"脚本信息中的字符“这”(U+8FD9) 无法用 Big5 编码"}),
    [](const testing::TestParamInfo<UnencodableCase> &info) {
        return std::string(info.param.name);
    });

// SRT leaves comment lines out, so what they hold cannot fail it; the number named is
// the line's place in the table all the same.
TEST(UnencodablePlace, srtCommentLinesAreNotWritten)
{
    SubtitleData data;
    data.array = {lineWith(u"这"_qs, true), lineWith(u"甲"_qs), lineWith(u"这"_qs)};
    const EncodedText encoded =
        SubtitleFile::write(data, SubtitleFormat::Srt, OutputEncoding::Big5);
    EXPECT_EQ(encoded.error, u"第 3 条字幕中的字符“这”(U+8FD9) 无法用 Big5 编码"_qs);
}

// Only the built-in Default style's font is spelt in traditional Chinese; the rest
// of the script is written as held.
TEST(Big5Fonts, onlyTheBuiltInDefaultIsSwapped)
{
    SubtitleData data;
    data.arraStyle = {builtInDefault};
    data.array.append(lineWith(u"繁體"_qs));
    const EncodedText encoded =
        SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Big5);
    ASSERT_TRUE(encoded.ok) << encoded.error.toStdString();
    const QString written = decodeBytesAs(encoded.bytes, u"Big5"_qs).value_or(QString());
    EXPECT_TRUE(written.contains(u"Style: Default,微軟正黑體 Bold,27,"_qs))
        << written.toStdString();
}

} // namespace

namespace {

const QString taggedSrt = u"1\r\n00:00:01,000 --> 00:00:02,000\r\n"
                          "<i>甲</i> <font color=\"#ff8000\">乙</font>\r\n\r\n"_qs;
const QString taggedRow = u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,"
                          "{\\i1}甲{\\i0} {\\c&H0080FF&}乙{\\c}\r\n"_qs;

QString utf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes);
}

// An SRT text's tags are written as override blocks when it is written as ASS,
// whole or converted a batch at a time; the lines keep their tags, and SRT output
// keeps them too.
TEST(SrtTagsInAss, becomeOverrideBlocks)
{
    SubtitleData data;
    SubtitleFile::parse(taggedSrt, SubtitleFormat::Srt, data);
    data.arraStyle = {builtInDefault};
    const EncodedText ass = SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Utf8);
    EXPECT_TRUE(utf8(ass.bytes).contains(taggedRow)) << utf8(ass.bytes).toStdString();
    EXPECT_EQ(data.array.at(0).SubtitleString(), u"<i>甲</i> <font color=\"#ff8000\">乙</font>");
    const EncodedText srt = SubtitleFile::write(data, SubtitleFormat::Srt, OutputEncoding::Utf8);
    EXPECT_TRUE(utf8(srt.bytes).contains(u"\r\n<i>甲</i> <font color=\"#ff8000\">乙</font>\r\n"));

    QByteArray converted;
    QBuffer buffer(&converted);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(SubtitleFile::convertTo(buffer, taggedSrt, SubtitleFormat::Srt, {builtInDefault},
                                        SubtitleFormat::Ass, OutputEncoding::Utf8, &error));
    EXPECT_EQ(converted, ass.bytes);
}

// An ASS script's text is its own: what looks like an SRT tag stays as written.
TEST(SrtTagsInAss, assTextsStayAsWritten)
{
    SubtitleData data;
    SubtitleFile::parse(
        u"[Events]\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,<i>x</i>"_qs,
        SubtitleFormat::Ass, data);
    const EncodedText ass = SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Utf8);
    EXPECT_TRUE(utf8(ass.bytes).contains(u",,<i>x</i>\r\n")) << utf8(ass.bytes).toStdString();
}

} // namespace

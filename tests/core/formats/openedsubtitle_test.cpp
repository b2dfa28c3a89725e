/*
 * Checks the way from raw bytes or a path to subtitle data: choosing the character set, telling
 * the format, reading the lines and settling the styles, or refusing with a reason. The Opener
 * fixture swaps the stored Default style for a recognisable one around each of its tests, and the
 * reading and refusing suites build on it. The decoding suite calls decodeForOpening directly and
 * looks at no styles, so it does without the fixture. Each table row carries a name that becomes
 * part of the test's name.
 */
#include "formats/openedsubtitle.h"
#include "model/defaultstylesetting.h"
#include "model/styleentry.h"

#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A Default style of the settings that no file and no built-in value holds, so that
// finding it proves where a style came from.
class Opener : public testing::Test
{
protected:
    void SetUp() override
    {
        // The old value must be loaded before the store below overwrites it, or TearDown would
        // have nothing to put back.
        before = DefaultStyleSetting::load();
        DefaultStyleSetting::store(settingsDefault);
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so later tests find the
    // earlier setting again.
    void TearDown() override { DefaultStyleSetting::store(before); }

    // Keeps the order of arraStyle, so comparing the result checks the number and order of the
    // styles as well as their names.
    QStringList styleNames(const SubtitleData &data) const
    {
        QStringList names;
        for (const StyleEntry &style : data.arraStyle)
            names.append(style.key);
        return names;
    }

    const QString settingsDefault = QStringLiteral(",Opener Test Font,33,&H00FFFFFF");
    QString before;
};

const QByteArray srtBytes = "1\r\n00:00:01,000 --> 00:00:02,000\r\n一\r\n\r\n"
                            "2\r\n00:00:03,000 --> 00:00:04,000\r\n二\r\n";
// Eight rows with the last one closed by a line end, so a row appended to these bytes is row 9;
// unreadableRowsAreNamed relies on that count.
const QByteArray assBytes = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
                            "Style: Own,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,"
                            "0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r\n\r\n[Events]\r\n"
                            "Dialogue: 0,0:00:01.00,0:00:02.00,Own,,0,0,0,,一\r\n";

struct OpenCase
{
    const char *name;
    QByteArray bytes;
    // With nullopt the format has to be told from the text itself.
    std::optional<SubtitleFormat> formatByName;
    SubtitleFormat format;
    qsizetype lines;
    QStringList styles;
};

// GoogleTest finds this overload by the argument's type and prints the short name instead of the
// raw bytes of the case.
void PrintTo(const OpenCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenerReads : public Opener, public testing::WithParamInterface<OpenCase>
{
};

// An SRT file has no styles: it draws in the settings' Default style, as a new
// document does. A script keeps its own styles and gets none added.
TEST_P(OpenerReads, givesTheFormatLinesAndStyles)
{
    const OpenCase &c = GetParam();
    const OpenedSubtitle opened = readSubtitleBytes(c.bytes, c.formatByName);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    EXPECT_EQ(opened.format, c.format);
    EXPECT_EQ(opened.data.array.size(), c.lines);
    EXPECT_EQ(styleNames(opened.data), c.styles);
    // Only an added Default style has the settings' value; a style named Own comes from the
    // script, so its value is not compared here.
    if (c.styles == QStringList{u"Default"_qs})
        EXPECT_EQ(opened.data.arraStyle.first().value, settingsDefault);
}

// An SRT file of no bytes opens with no lines and still gets the Default style, unlike one with
// text but no cue, which OpenerRefuses covers. A script without styles stays without them.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerReads,
    testing::Values(
        OpenCase{
            "srtByName", srtBytes, SubtitleFormat::Srt, SubtitleFormat::Srt, 2, {u"Default"_qs}},
        OpenCase{"srtByText", srtBytes, std::nullopt, SubtitleFormat::Srt, 2, {u"Default"_qs}},
        OpenCase{"assByName", assBytes, SubtitleFormat::Ass, SubtitleFormat::Ass, 1, {u"Own"_qs}},
        OpenCase{"assByText", assBytes, std::nullopt, SubtitleFormat::Ass, 1, {u"Own"_qs}},
        OpenCase{"emptySrtFile",
                 QByteArray(),
                 SubtitleFormat::Srt,
                 SubtitleFormat::Srt,
                 0,
                 {u"Default"_qs}},
        OpenCase{"scriptWithoutEvents",
                 "[Script Info]\r\n\r\n[Events]\r\n",
                 SubtitleFormat::Ass,
                 SubtitleFormat::Ass,
                 0,
                 {}}),
    [](const testing::TestParamInfo<OpenCase> &info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char *name;
    QByteArray bytes;
    // Empty leaves the character set to detection.
    QString charset;
    QString error;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenerRefuses : public Opener, public testing::WithParamInterface<RefusalCase>
{
};

// A refused file gives no data at all, not even the added style, and offers
// another encoding.
TEST_P(OpenerRefuses, withTheReasonAndNoData)
{
    const RefusalCase &c = GetParam();
    const OpenedSubtitle opened = readSubtitleBytes(c.bytes, SubtitleFormat::Srt, c.charset);
    EXPECT_EQ(opened.error, c.error);
    EXPECT_TRUE(opened.tryOtherEncoding);
    EXPECT_TRUE(opened.data.array.isEmpty());
    EXPECT_TRUE(opened.data.arraStyle.isEmpty());
}

// The undecodable bytes include a zero, so their length, 7, is given; built from the literal
// alone, the array would end before it. The second case does decode, so its message names the
// detected set; the third fails on the name, although its bytes are a good SRT file.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerRefuses,
    testing::Values(RefusalCase{"undecodable",
                                QByteArray("\x80\x81\x82\xFF\xFE\x00\x01", 7),
                                {},
                                u"无法解码（检测到的字符集：未知）。"_qs},
                    RefusalCase{
                        "noLine", "just some words\r\n", {}, u"未找到字幕行（字符集：UTF-8）。"_qs},
                    RefusalCase{"unknownCharset", srtBytes, u"no-such-charset"_qs,
                                u"无法以 no-such-charset 解码。"_qs}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(Opener, aChosenCharsetReplacesDetection)
{
    // These four bytes are two characters in GBK and are not valid UTF-8, so the expected text
    // comes out only if the given name is used.
    const QByteArray gbk = "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xd6\xd0\xce\xc4\r\n"; // 中文
    const OpenedSubtitle opened = readSubtitleBytes(gbk, SubtitleFormat::Srt, u"GBK"_qs);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    EXPECT_EQ(opened.charsetName, u"GBK"_qs);
    EXPECT_EQ(opened.data.array.first().SubtitleString(), u"中文"_qs);
}

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    QString charset;
    NamedCharset use;
    bool ok;
    // Compared only when the case is expected to succeed.
    QString text;
    QString charsetName;
};

void PrintTo(const DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenerDecodes : public testing::TestWithParam<DecodeCase>
{
};

// The editor, the command line and the batch tool decode alike; a named character
// set holds bytes it cannot read only for the editor, which shows them.
TEST_P(OpenerDecodes, asEveryOpenerDoes)
{
    const DecodeCase &c = GetParam();
    const DecodedText decoded = decodeForOpening(c.bytes, c.charset, c.use);
    EXPECT_EQ(decoded.ok, c.ok);
    // Checked on failure too: a refused name is still handed back, so a message can quote it.
    EXPECT_EQ(decoded.charsetName, c.charsetName);
    if (c.ok)
        EXPECT_EQ(decoded.text, c.text);
}

// In GBK 0x81 opens a two-byte character, but 0x20 cannot be its second byte. Strict refuses the
// text for that; Lossy puts U+FFFD for the bad byte and keeps the space. A name that no codec
// answers to fails even with Lossy.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerDecodes,
    testing::Values(
        DecodeCase{
            "detected", "\xe4\xb8\xad", {}, NamedCharset::Strict, true, u"中"_qs, u"UTF-8"_qs},
        DecodeCase{"namedValid", "\xd6\xd0", u"GBK"_qs, NamedCharset::Strict, true, u"中"_qs,
                   u"GBK"_qs},
        DecodeCase{"namedInvalidStrict",
                   "\xd6\xd0\x81\x20",
                   u"GBK"_qs,
                   NamedCharset::Strict,
                   false,
                   {},
                   u"GBK"_qs},
        DecodeCase{"namedInvalidLossy", "\xd6\xd0\x81\x20", u"GBK"_qs, NamedCharset::Lossy, true,
                   u"中\ufffd "_qs, u"GBK"_qs},
        DecodeCase{"unknownName",
                   "abc",
                   u"no-such-set"_qs,
                   NamedCharset::Lossy,
                   false,
                   {},
                   u"no-such-set"_qs}),
    [](const testing::TestParamInfo<DecodeCase> &info) { return std::string(info.param.name); });

TEST_F(Opener, unreadableRowsAreNamed)
{
    // The shared bytes are const, so the bad row goes onto a copy. One unreadable row does not
    // refuse the file: the good line stays and the bad row is reported.
    const OpenedSubtitle opened = readSubtitleBytes(
        QByteArray(assBytes).append("Dialogue: 0,not a time,0:00:03.00,Own,,0,0,0,,x\r\n"),
        SubtitleFormat::Ass);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.data.array.size(), 1);
    EXPECT_EQ(opened.skippedRows, u"跳过 1 行（第 9 行）"_qs);
}

TEST_F(Opener, aFileIsReadByItsNameAndOnlyWhenRegular)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"a.srt"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(srtBytes);
    // Closing flushes the buffered bytes; before that the reader could find the file empty or cut
    // short.
    file.close();
    const OpenedSubtitle opened = readSubtitleFile(path);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    EXPECT_EQ(opened.format, SubtitleFormat::Srt);
    EXPECT_EQ(styleNames(opened.data), QStringList{u"Default"_qs});

    // A folder and a path where nothing exists: no text was decoded in either case, so another
    // encoding is not offered.
    for (const QString &notAFile : {folder.path(), folder.filePath(u"none.srt"_qs)}) {
        const OpenedSubtitle refused = readSubtitleFile(notAFile);
        EXPECT_FALSE(refused.ok()) << notAFile.toStdString();
        EXPECT_FALSE(refused.tryOtherEncoding) << notAFile.toStdString();
    }
}

TEST_F(Opener, aNewDocumentHoldsTheSettingsDefaultStyleOnly)
{
    const SubtitleData data = newSubtitleData();
    EXPECT_TRUE(data.array.isEmpty());
    ASSERT_EQ(styleNames(data), QStringList{u"Default"_qs});
    EXPECT_EQ(data.arraStyle.first().value, settingsDefault);
}

} // namespace

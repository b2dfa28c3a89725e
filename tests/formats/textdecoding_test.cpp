/*
 * Checks decodeSubtitleBytes in two ways: against a table of small byte strings with known
 * results, and against a folder of whole files. Each table row runs as its own test and fixes the
 * charset name, the success flag and the text. The files have no expected text here, so they are
 * only held to signs of a sound decoding.
 */
#include "formats/textdecoding.h"

#include "qstringprinter.h"
#include "support/testenvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

struct DetectionCase
{
    // Becomes the end of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *name;
    // Bytes that include a zero need the explicit length, since QByteArray would otherwise stop at
    // the first one.
    QByteArray bytes;
    // Checked on failure too: EF BB BF 61 FF must still report UTF-8.
    const char *charset;
    const char16_t *text; // nullptr: no text
};

class Detection : public testing::TestWithParam<DetectionCase>
{
};

TEST_P(Detection, namesTheCharsetAndDecodes)
{
    const DetectionCase &c = GetParam();
    const DecodedText decoded = decodeSubtitleBytes(c.bytes);
    EXPECT_EQ(decoded.charsetName, QString::fromUtf8(c.charset));
    // Tests the pointer, not the length: the empty input expects u"", so it must succeed.
    if (c.text) {
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, QString::fromUtf16(c.text));
    } else {
        EXPECT_FALSE(decoded.ok);
        EXPECT_TRUE(decoded.text.isEmpty());
    }
}

// "你好" in GBK is C4 E3 BA C3; "中文字幕" in Big5 is A4 A4 A4 E5 A6 72 B9 F5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Detection,
    testing::Values(
        DetectionCase{"shortUtf8Chinese", QByteArray("\xE4\xBD\xA0\xE5\xA5\xBD"), "UTF-8", u"你好"},
        DetectionCase{"ascii", QByteArray("hello"), "UTF-8", u"hello"},
        DetectionCase{"empty", QByteArray(), "UTF-8", u""},
        DetectionCase{"utf8Bom", QByteArray("\xEF\xBB\xBF" "a\xE4\xBD\xA0"), "UTF-8", u"a你"},
        DetectionCase{"utf8BomInvalid", QByteArray("\xEF\xBB\xBF" "a\xFF"), "UTF-8", nullptr},
        DetectionCase{"utf16LeBom", QByteArray("\xFF\xFE" "a\x00\x60\x4F", 6), "UTF-16LE", u"a你"},
        DetectionCase{"utf16BeBom", QByteArray("\xFE\xFF\x00" "a\x4F\x60", 6), "UTF-16BE", u"a你"},
        DetectionCase{"utf16LeLoneSurrogate", QByteArray("\xFF\xFE\x00\xD8" "a\x00", 6), "UTF-16LE", nullptr},
        DetectionCase{"utf32LeBom", QByteArray("\xFF\xFE\x00\x00" "a\x00\x00\x00", 8), "UTF-32LE", u"a"},
        DetectionCase{"utf32BeBom", QByteArray("\x00\x00\xFE\xFF\x00\x00\x00" "a", 8), "UTF-32BE", u"a"},
        DetectionCase{"overlongIsNotUtf8", QByteArray("\xC0\xAF"), "WINDOWS-1252", u"\u00C0\u00AF"}),
    [](const testing::TestParamInfo<DetectionCase> &info) { return std::string(info.param.name); });

TEST(Detection, everyCorpusEncodingFileDecodes)
{
    const QDir folder(corpusPath(QStringLiteral("encodings")));
    const QStringList names = folder.entryList(QDir::Files);
    // QDir also lists nothing for a missing folder; without this stop the loop would pass unrun.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        const DecodedText decoded = decodeSubtitleBytes(readFileBytes(folder.filePath(name)));
        EXPECT_TRUE(decoded.ok) << qPrintable(name) << " " << qPrintable(decoded.charsetName);
        EXPECT_FALSE(decoded.text.isEmpty()) << qPrintable(name);
        // A byte order mark must not stay in the text.
        EXPECT_FALSE(decoded.text.startsWith(QChar(0xFEFF))) << qPrintable(name);
        // U+FFFD stands where a decoder could not read the bytes.
        EXPECT_FALSE(decoded.text.contains(QChar(0xFFFD))) << qPrintable(name);
    }
}

} // namespace

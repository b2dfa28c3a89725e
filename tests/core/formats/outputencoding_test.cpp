/*
 * Checks how text becomes bytes in the five output encodings, and what is reported when a
 * character has no place in the chosen one. Tables of cases drive encodeText for exact bytes, for
 * round trips through ICU and for refusals with their full error text. Further tests feed a
 * TextEncoder piece by piece: encode for each piece, then finish, with the caller supplying the
 * line breaks of the pieces already accepted so that the error names the right line. The last
 * tests slide breaks, surrogate pairs and non-ASCII characters through many positions, to catch
 * mistakes at the edges of block-wise scanning.
 */
#include "formats/outputencoding.h"

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

namespace {

// Decodes with ICU, strictly, for checking round trips independently of the
// detector.
QString decode(const QByteArray &bytes, const char *converterName)
{
    // ICU calls do nothing once status holds a failure, so a converter that cannot be opened
    // passes through the calls below and is reported by the single check after ucnv_close, which
    // accepts null.
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(converterName, &status);
    // ICU's default callback puts U+FFFD in place of bad bytes and carries on; stopping turns them
    // into a failure status.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // None of the encodings used here yields more UTF-16 units than it has bytes (four bytes of
    // GB18030 give at most two units), so the byte count is enough room; the extra unit is for the
    // terminating NUL.
    QString text(bytes.size() + 1, QChar());
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                      bytes.constData(), int32_t(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return QStringLiteral("<decoding failed>");
    // The buffer was sized for the worst case; only the first length units were written as text.
    text.truncate(length);
    return text;
}

// The numbers are positions in the title list, so the enum mapping and the titles must keep the
// same order. A position outside 0 to 4, such as 9 or -1, falls back to UTF-16.
TEST(OutputEncoding, positionsOfThePopUp)
{
    EXPECT_EQ(outputEncodingAt(0), OutputEncoding::Utf8);
    EXPECT_EQ(outputEncodingAt(1), OutputEncoding::Gbk);
    EXPECT_EQ(outputEncodingAt(2), OutputEncoding::Big5);
    EXPECT_EQ(outputEncodingAt(3), OutputEncoding::Gb18030);
    EXPECT_EQ(outputEncodingAt(4), OutputEncoding::Utf16);
    EXPECT_EQ(outputEncodingAt(9), OutputEncoding::Utf16);
    EXPECT_EQ(outputEncodingAt(-1), OutputEncoding::Utf16);
    EXPECT_EQ(outputEncodingTitles(), QStringList({"UTF-8", "GBK", "Big5", "GB18030", "UTF-16"}));
}

// Names match whatever their case, and UTF-8 is taken with or without its hyphen. An unknown or
// empty name returns false.
TEST(OutputEncoding, commandLineNames)
{
    const std::pair<const char16_t *, OutputEncoding> names[] = {
        {u"utf-8", OutputEncoding::Utf8},      {u"UTF8", OutputEncoding::Utf8},
        {u"gbk", OutputEncoding::Gbk},         {u"Big5", OutputEncoding::Big5},
        {u"gb18030", OutputEncoding::Gb18030}, {u"utf-16", OutputEncoding::Utf16}};
    for (const auto &[name, expected] : names) {
        // Starting from Utf8, the rows for the other four encodings pass only if the function
        // really writes its result through the pointer.
        OutputEncoding encoding = OutputEncoding::Utf8;
        EXPECT_TRUE(outputEncodingFromName(name, &encoding))
            << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(encoding, expected);
    }
    // Left without a value because the two calls below are judged by their return value alone.
    OutputEncoding encoding;
    EXPECT_FALSE(outputEncodingFromName(u"latin1", &encoding));
    EXPECT_FALSE(outputEncodingFromName(u"", &encoding));
}

struct BytesCase
{
    const char *name;
    OutputEncoding encoding;
    const char16_t *text;
    // Expected output. A literal holding a zero byte needs its length given, since QByteArray
    // otherwise stops at the first NUL: "a" in UTF-16 is 61 00.
    QByteArray bytes;
};

class EncodedBytes : public testing::TestWithParam<BytesCase>
{
};

// The error text is printed if encoding fails, and the assertion ends the test there. Bytes are
// compared as spaced hex so that a mismatch can be read in the log.
TEST_P(EncodedBytes, areExactly)
{
    const EncodedText encoded = encodeText(GetParam().text, GetParam().encoding);
    ASSERT_TRUE(encoded.ok) << encoded.error.toStdString();
    EXPECT_EQ(encoded.bytes.toHex(' '), GetParam().bytes.toHex(' '));
}

// Literals are split before a plain "a" because a hex escape takes in every hex digit that
// follows: "\xADa" would be one escape, not two bytes. Of the three empty texts only the UTF-16
// one gives bytes, its byte order mark FF FE.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodedBytes,
    testing::Values(
        BytesCase{"utf8NoBom", OutputEncoding::Utf8, u"中a",
                  QByteArray("\xE4\xB8\xAD"
                             "a")},
        BytesCase{"utf8Emoji", OutputEncoding::Utf8, u"\U0001F600", QByteArray("\xF0\x9F\x98\x80")},
        BytesCase{"gbk", OutputEncoding::Gbk, u"中文简a",
                  QByteArray("\xD6\xD0\xCE\xC4\xBC\xF2"
                             "a")},
        BytesCase{"big5", OutputEncoding::Big5, u"中文a",
                  QByteArray("\xA4\xA4\xA4\xE5"
                             "a")},
        BytesCase{"gb18030", OutputEncoding::Gb18030, u"中\U0001F600",
                  QByteArray("\xD6\xD0\x94\x39\xFC\x36", 6)},
        BytesCase{"utf16LittleEndianWithBom", OutputEncoding::Utf16, u"a中",
                  QByteArray("\xFF\xFE"
                             "a\x00\x2D\x4E",
                             6)},
        BytesCase{"utf16EmptyHasBom", OutputEncoding::Utf16, u"", QByteArray("\xFF\xFE", 2)},
        BytesCase{"utf8Empty", OutputEncoding::Utf8, u"", QByteArray()},
        BytesCase{"gbkEmpty", OutputEncoding::Gbk, u"", QByteArray()}),
    [](const testing::TestParamInfo<BytesCase> &info) { return std::string(info.param.name); });

struct RoundTripCase
{
    const char *name;
    OutputEncoding encoding;
    // ICU's name for the decoder. Its "UTF-16" converter takes the byte order from the mark and
    // drops the mark, so the decoded text can be compared directly with the input.
    const char *converter;
    const char16_t *text;
};

class EncodingRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(EncodingRoundTrip, givesTheTextBack)
{
    const EncodedText encoded = encodeText(GetParam().text, GetParam().encoding);
    ASSERT_TRUE(encoded.ok) << encoded.error.toStdString();
    EXPECT_EQ(decode(encoded.bytes, GetParam().converter), QString::fromUtf16(GetParam().text));
}

const char16_t simplified[] =
    u"1\r\n00:00:01,000 --> 00:00:02,000\r\n我的朋友马上回到那个地方了。简体字\r\n\r\n";
const char16_t traditional[] =
    u"1\r\n00:00:01,000 --> 00:00:02,000\r\n我的朋友馬上回到那個地方了。繁體字\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingRoundTrip,
    testing::Values(
        RoundTripCase{"gbkSimplified", OutputEncoding::Gbk, "GBK", simplified},
        RoundTripCase{"gbkTraditional", OutputEncoding::Gbk, "GBK", traditional},
        RoundTripCase{"big5Traditional", OutputEncoding::Big5, "Big5", traditional},
        RoundTripCase{"gb18030Both", OutputEncoding::Gb18030, "GB18030",
                      u"简體 \U0001F600 \u00E9\u0E01 \U00020000"},
        RoundTripCase{"utf16Both", OutputEncoding::Utf16, "UTF-16", u"简體 \U0001F600 \u00E9"},
        RoundTripCase{"utf8Both", OutputEncoding::Utf8, "UTF-8", u"简體 \U0001F600 \u00E9"}),
    [](const testing::TestParamInfo<RoundTripCase> &info) { return std::string(info.param.name); });

struct RefusalCase
{
    const char *name;
    OutputEncoding encoding;
    QString text;
    const char16_t *error;
};

class EncodingRefusal : public testing::TestWithParam<RefusalCase>
{
};

// A refusal is complete: the bytes that could be encoded before the bad character are not handed
// out either.
TEST_P(EncodingRefusal, givesNoBytesAndNamesTheCharacter)
{
    const EncodedText encoded = encodeText(GetParam().text, GetParam().encoding);
    EXPECT_FALSE(encoded.ok);
    EXPECT_TRUE(encoded.bytes.isEmpty());
    EXPECT_EQ(encoded.error, QString::fromUtf16(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingRefusal,
    testing::Values(
        RefusalCase{"big5LacksSimplified", OutputEncoding::Big5, QString::fromUtf16(simplified),
                    u"第 3 行的字符“马”(U+9A6C) 无法用 Big5 编码"},
        RefusalCase{"gbkLacksEmoji", OutputEncoding::Gbk, QStringLiteral("a\r\nb\nc\rd\U0001F600"),
                    u"第 4 行的字符“\U0001F600”(U+1F600) 无法用 GBK 编码"},
        RefusalCase{"gbkLacksThai", OutputEncoding::Gbk, QStringLiteral("\u0E01"),
                    u"第 1 行的字符“\u0E01”(U+0E01) 无法用 GBK 编码"},
        RefusalCase{"utf8LoneSurrogate", OutputEncoding::Utf8, QString(QChar(0xD800)) + u'a',
                    u"第 1 行的字符“孤立代理项”(U+D800) 无法用 UTF-8 编码"},
        RefusalCase{"utf16LoneSurrogate", OutputEncoding::Utf16,
                    QStringLiteral("a\n") + QChar(0xDC00),
                    u"第 2 行的字符“孤立代理项”(U+DC00) 无法用 UTF-16 编码"},
        RefusalCase{"gb18030LoneSurrogate", OutputEncoding::Gb18030,
                    QStringLiteral("a") + QChar(0xDC00) + u'b',
                    u"第 1 行的字符“孤立代理项”(U+DC00) 无法用 GB18030 编码"},
        RefusalCase{"gb18030TrailingHighSurrogate", OutputEncoding::Gb18030,
                    QStringLiteral("a\r\n") + QChar(0xD800),
                    u"第 2 行的字符“孤立代理项”(U+D800) 无法用 GB18030 编码"}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// A null text (a document without lines gives one) is empty, not an error; the
// sanitizer build checks that nothing is read through its null pointer.
TEST(TextEncoder, nullTextGivesOnlyTheByteOrderMark)
{
    for (const OutputEncoding encoding :
         {OutputEncoding::Utf8, OutputEncoding::Gbk, OutputEncoding::Big5, OutputEncoding::Gb18030,
          OutputEncoding::Utf16}) {
        const QByteArray expected =
            encoding == OutputEncoding::Utf16 ? QByteArray("\xFF\xFE") : QByteArray();
        const EncodedText whole = encodeText(QString(), encoding);
        EXPECT_TRUE(whole.ok);
        EXPECT_EQ(whole.bytes, expected);
        TextEncoder encoder(encoding);
        QByteArray bytes;
        // The order matters: finish closes the text after its last piece. An encoder given only an
        // empty piece must still produce the mark for UTF-16.
        EXPECT_TRUE(encoder.encode(QStringView(), bytes) && encoder.finish(bytes));
        EXPECT_EQ(bytes, expected);
    }
}

TEST(TextEncoder, piecesGiveTheSameBytesAndLineNumbers)
{
    const QString text = QString::fromUtf16(traditional).repeated(3) + QStringLiteral("简");
    for (const OutputEncoding encoding :
         {OutputEncoding::Utf8, OutputEncoding::Gbk, OutputEncoding::Big5, OutputEncoding::Gb18030,
          OutputEncoding::Utf16}) {
        const EncodedText whole = encodeText(text, encoding);
        TextEncoder encoder(encoding);
        QByteArray bytes;
        bool ok = true;
        qsizetype from = 0;
        QStringView piece;
        while (ok && from < text.size()) {
            // Seven units is a length that drifts against the 55 units of one copy, so pieces end
            // at varied places, in two copies of them or more right on a CR.
            piece = QStringView(text).mid(from, 7);
            if (piece.endsWith(u'\r')) // pieces may not split a CR LF pair
                piece = QStringView(text).mid(from, 8);
            ok = encoder.encode(piece, bytes);
            // Moves on only after success, so on failure this is still the start of the refused
            // piece and everything to its left was accepted.
            if (ok)
                from += piece.size();
        }
        ok = ok && encoder.finish(bytes);
        EXPECT_EQ(ok, whole.ok);
        if (ok)
            EXPECT_EQ(bytes, whole.bytes);
        else // the caller counts the breaks of the pieces before the failing one
            EXPECT_EQ(encoder.error(TextEncoder::lineBreaks(QStringView(text).left(from))),
                      whole.error);
    }
    EXPECT_EQ(encodeText(text, OutputEncoding::Big5).error,
              QStringLiteral("第 13 行的字符“简”(U+7B80) 无法用 Big5 编码"));
}

} // namespace

namespace {

// Line numbers in errors, for every kind of break at every position.
TEST(TextEncoder, lineNumbersAtEveryPosition)
{
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n"),
                              QStringLiteral("\n\r"), QStringLiteral("\r\r\n")};
    // Line breaks in each string above: LF CR is two, as the pair is in the wrong order, and CR CR
    // LF is two, a lone CR and then a CR LF.
    const int perBreak[] = {1, 1, 1, 2, 2};
    for (int kind = 0; kind < 5; ++kind) {
        for (int at = 0; at < 40; ++at) {
            const QString text =
                QString(at, u'a') + breaks[kind] + QString(30, u'b') + QStringLiteral("\u0E01");
            const EncodedText encoded = encodeText(text, OutputEncoding::Gbk);
            EXPECT_EQ(encoded.error,
                      QStringLiteral("第 %1 行的字符“\u0E01”(U+0E01) 无法用 GBK 编码")
                          .arg(1 + perBreak[kind]))
                << kind << " " << at;
            // Across pieces: the breaks of the first piece are counted by the survey.
            TextEncoder encoder(OutputEncoding::Utf8);
            QByteArray bytes;
            // The run of c has 1 to 11 characters and is never empty; otherwise the CR ending one
            // LF CR would join the LF of the next into a single break.
            const QString first =
                QString(at, u'a') + breaks[kind] + QString(at % 11 + 1, u'c') + breaks[kind];
            EXPECT_TRUE(encoder.encode(first, bytes));
            // This piece adds one break before its lone surrogate, so the line is 1 + 2 * perBreak
            // + 1. With CR CR LF that is 1 + 4 + 1 = 6.
            EXPECT_FALSE(encoder.encode(QStringLiteral("x\ny") + QChar(0xDC00), bytes));
            EXPECT_EQ(encoder.error(TextEncoder::lineBreaks(first)),
                      QStringLiteral("第 %1 行的字符“孤立代理项”(U+DC00) 无法用 UTF-8 编码")
                          .arg(2 + 2 * perBreak[kind]))
                << kind << " " << at;
        }
    }
}

TEST(TextEncoder, surrogatePairsAnywhereAreFine)
{
    for (int at = 0; at < 24; ++at) {
        const QString text =
            QString(at, u'a') + QString::fromUcs4(U"\U0001F600") + QString(at, u'b');
        for (const OutputEncoding encoding :
             {OutputEncoding::Utf8, OutputEncoding::Utf16, OutputEncoding::Gb18030})
            EXPECT_TRUE(encodeText(text, encoding).ok) << at;
        // Index at holds the pair's high half, D83D. Overwriting it leaves two low halves in a
        // row, neither of which has a partner.
        QString lone = text;
        lone[at] = QChar(0xDE00); // a low surrogate before the pair's high one
        EXPECT_FALSE(encodeText(lone, OutputEncoding::Utf8).ok) << at;
    }
}

} // namespace

namespace {

// The UTF-8 encoder's eight-character ASCII steps against Qt's encoder, for every
// length and every position of a character outside ASCII.
TEST(OutputEncoding, utf8AtEveryLengthAndPosition)
{
    // One character each of two, three and four bytes in UTF-8; the last takes two UTF-16 units.
    const QString others[] = {QStringLiteral("\u00E9"), QStringLiteral("中"),
                              QString::fromUcs4(U"\U0001F600")};
    // Lengths up to 39 cover zero to four full steps of eight with every remainder from 0 to 7.
    // Inserting at index size as well puts the character after the last ASCII one.
    for (int size = 0; size < 40; ++size) {
        const QString ascii(size, u'a');
        ASSERT_EQ(encodeText(ascii, OutputEncoding::Utf8).bytes, ascii.toUtf8()) << size;
        for (const QString &other : others) {
            for (int at = 0; at <= size; ++at) {
                QString text = ascii;
                text.insert(at, other);
                ASSERT_EQ(encodeText(text, OutputEncoding::Utf8).bytes, text.toUtf8())
                    << size << " " << at;
            }
        }
    }
}

} // namespace

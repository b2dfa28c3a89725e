/*
 * Holds the table-driven decoder for GB18030 and Big5 against ICU as the reference. Each input
 * goes through tableDecode first; where the tables give up, the case is dropped, and where they
 * give a text, icuDecode has to give the same one. So a table may cover less than ICU but may not
 * differ from it. The last test goes through decodeSubtitleBytes instead and so takes in charset
 * detection and the handling of bad bytes.
 */
#include "formats/doublebytetable.h"
#include "formats/textdecoding.h"

#include <QElapsedTimer>

#include <unicode/ucnv.h>

#include <gtest/gtest.h>

#include <random>

namespace {

// ICU's strict decoding of |bytes|, or "<invalid>".
QString icuDecode(const char *name, const QByteArray &bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(name, &status);
    // By default ICU replaces bad bytes; the stop callback turns them into an error status. ICU
    // calls do nothing once the status holds a failure, so the one check after the conversion
    // covers the opening as well.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    QString text(bytes.size() + 4, QChar());
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                      bytes.constData(), int32_t(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return QStringLiteral("<invalid>");
    text.truncate(length);
    return text;
}

QString tableDecode(const DoubleByteTable *table, const QByteArray &bytes)
{
    QString text(bytes.size() + 16, QChar());
    const qsizetype units =
        table->decode(bytes.constData(), bytes.size(), reinterpret_cast<char16_t *>(text.data()));
    if (units < 0)
        return QStringLiteral("<not in the tables>");
    text.truncate(units);
    return text;
}

struct Charset
{
    const char *uchardetName;
    const char *icuName;
};

class DoubleByte : public testing::TestWithParam<Charset>
{
};

// Every single byte and every pair of bytes, alone and after an ASCII run: what the
// tables decode, ICU decodes the same; what they do not, is left to ICU.
TEST_P(DoubleByte, agreesWithIcuOnEveryPair)
{
    const DoubleByteTable *table = DoubleByteTable::forCharset(GetParam().uchardetName);
    ASSERT_NE(table, nullptr);
    int decoded = 0;
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = -1; trail < 256; ++trail) {
            // The prefix of 0 to 18 letters moves the pair to different offsets: lead 0x81 is 129,
            // and 129 % 19 puts 15 letters before it. A trail of -1 leaves the lead byte alone at
            // the end.
            QByteArray bytes = QByteArray(lead % 19, 'a') + char(lead);
            if (trail >= 0)
                bytes += char(trail);
            const QString fast = tableDecode(table, bytes);
            if (fast == QStringLiteral("<not in the tables>"))
                continue;
            ++decoded;
            ASSERT_EQ(fast, icuDecode(GetParam().icuName, bytes))
                << std::hex << lead << " " << trail;
        }
    }
    // Tables that refused nearly everything would pass the loop. Pure ASCII makes 128 * 129 =
    // 16512 cases, so the bound needs more than that.
    EXPECT_GT(decoded, 20000);
}

TEST_P(DoubleByte, randomTextsDecodeAsIcuDoes)
{
    const DoubleByteTable *table = DoubleByteTable::forCharset(GetParam().uchardetName);
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        // 0 to 39 bytes: about three in four lie in 0x81 to 0xFE (0x81 + 0x7D), the rest are
        // ASCII.
        for (int n = int(random() % 40); n > 0; --n)
            bytes += char(random() % 4 ? 0x81 + random() % 0x7E : random() % 0x80);
        const QString fast = tableDecode(table, bytes);
        if (fast != QStringLiteral("<not in the tables>"))
            ASSERT_EQ(fast, icuDecode(GetParam().icuName, bytes)) << bytes.toHex(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Chinese, DoubleByte,
                         testing::Values(Charset{"GB18030", "GB18030"}, Charset{"BIG5", "Big5"}),
                         [](const testing::TestParamInfo<Charset> &info) {
                             return std::string(info.param.icuName);
                         });

TEST(DoubleByte, otherSetsHaveNoTable)
{
    EXPECT_EQ(DoubleByteTable::forCharset("WINDOWS-1252"), nullptr);
    EXPECT_EQ(DoubleByteTable::forCharset("UTF-8"), nullptr);
}

// A large file takes the tables; the result is the same as ICU's, four-byte
// GB18030 sequences (which send it back to ICU) included.
TEST(DoubleByte, largeFilesDecodeAsIcuDoes)
{
    const QByteArray row =
        QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n") +
        QByteArray("\xCE\xD2\xB5\xC4\xC5\xF3\xD3\xD1\r\n\r\n"); // 我的朋友 in GBK
    QByteArray bytes = row.repeated(20000);
    DecodedText decoded = decodeSubtitleBytes(bytes);
    EXPECT_EQ(decoded.charsetName, QStringLiteral("GB18030"));
    EXPECT_EQ(decoded.text, icuDecode("GB18030", bytes));

    bytes += QByteArray("\x95\x32\x82\x36"); // U+20000, four bytes
    decoded = decodeSubtitleBytes(bytes);
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, icuDecode("GB18030", bytes));

    // One bad byte after 920004 good ones fails the whole text: no decoded part is handed back.
    bytes += QByteArray("\xFF"); // invalid
    decoded = decodeSubtitleBytes(bytes);
    EXPECT_FALSE(decoded.ok);
    EXPECT_TRUE(decoded.text.isEmpty());
}

} // namespace

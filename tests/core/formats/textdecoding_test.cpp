/*
 * Tests the two ways from bytes to text. decodeSubtitleBytes has to find the charset itself, and
 * is checked on hand-written bytes, on text encoded by encodeText, on fixture and corpus files,
 * and on generated sequences with ICU's converter as the judge of valid UTF-8. decodeBytesAs is
 * told the charset and puts replacement characters where bytes are invalid, while the detecting
 * path gives no text at all. The parameterised suites take their rows from case structs, and the
 * random tests use fixed seeds, so a failure can be repeated.
 */
#include "formats/openedsubtitle.h"
#include "formats/outputencoding.h"
#include "formats/textdecoding.h"

#include "support/testenvironment.h"

#include <QDir>

#include <unicode/ucnv.h>

#include <QRegularExpression>
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct DetectionCase
{
    // The suffix of the test's name; gtest accepts only letters, digits and underscores there, and
    // no duplicates.
    const char *name;
    // Rows whose bytes include a zero pass an explicit length, since a QByteArray made from a
    // plain C string ends at the first zero. FF FE 61 00 60 4F with length 6 is a byte-order mark,
    // "a" and U+4F60. The literals are split after a hex escape where the next character, such as
    // "a" or "1", would otherwise be read as another hex digit.
    QByteArray bytes;
    // Compared in exact case, and also for rows without text: a failed decoding still reports the
    // charset it settled on.
    const char *charset;
    const char16_t *text; // nullptr: no text
};

class Detection : public testing::TestWithParam<DetectionCase>
{
};

// Several rows guard a boundary between charsets. The UTF-32LE mark FF FE 00 00 starts with the
// UTF-16LE mark FF FE, so the longer one has to win. C0 AF is an overlong form that strict UTF-8
// refuses, so it must come out as two WINDOWS-1252 characters and not as a slash. A byte-order
// mark settles the name even when the bytes after it do not fit: seven bytes after FF FE counting
// the mark leave an odd one over, giving UTF-16LE and no text.
TEST_P(Detection, namesTheCharsetAndDecodes)
{
    const DetectionCase &c = GetParam();
    const DecodedText decoded = decodeSubtitleBytes(c.bytes);
    EXPECT_EQ(decoded.charsetName, QString::fromUtf8(c.charset));
    if (c.text) {
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text,
                  QStringView(c.text).toString()); // fromUtf16 would drop a leading U+FEFF
    } else {
        // On failure the text must be empty too, so a caller cannot pick up a half-decoded file.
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
        DetectionCase{"utf8Bom",
                      QByteArray("\xEF\xBB\xBF"
                                 "a\xE4\xBD\xA0"),
                      "UTF-8", u"a你"},
        DetectionCase{"secondBomIsText",
                      QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                 "a"),
                      "UTF-8", u"\uFEFFa"},
        DetectionCase{"bomInsideUtf8IsText", QByteArray("a\xEF\xBB\xBF"), "UTF-8", u"a\uFEFF"},
        DetectionCase{"utf8BomInvalid",
                      QByteArray("\xEF\xBB\xBF"
                                 "a\xFF"),
                      "UTF-8", nullptr},
        DetectionCase{"utf16LeBom",
                      QByteArray("\xFF\xFE"
                                 "a\x00\x60\x4F",
                                 6),
                      "UTF-16LE", u"a你"},
        DetectionCase{"utf16BeBom",
                      QByteArray("\xFE\xFF\x00"
                                 "a\x4F\x60",
                                 6),
                      "UTF-16BE", u"a你"},
        DetectionCase{"utf16LeLoneSurrogate",
                      QByteArray("\xFF\xFE\x00\xD8"
                                 "a\x00",
                                 6),
                      "UTF-16LE", nullptr},
        DetectionCase{
            "utf16LeBomBeforeUtf8Text",
            QByteArray("\xFF\xFE"
                       "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xE4\xBD\xA0\xE5\xA5\xBD\r\n"),
            "UTF-16LE", nullptr},
        DetectionCase{
            "utf16BeBomBeforeUtf8Text",
            QByteArray("\xFE\xFF"
                       "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xE4\xBD\xA0\xE5\xA5\xBD\r\n"),
            "UTF-16BE", nullptr},
        DetectionCase{"utf16LeBomOddByteCount",
                      QByteArray("\xFF\xFE"
                                 "a\x00\x60\x4F!",
                                 7),
                      "UTF-16LE", nullptr},
        DetectionCase{"utf16LeBomChineseWithoutZeros",
                      QByteArray("\xFF\xFE\x9E\x8A\x9E\x8A\x9E\x8A\x9E\x8A"
                                 "\x9E\x8A\x9E\x8A\x9E\x8A\x9E\x8A"),
                      "UTF-16LE", u"語語語語語語語語"},
        DetectionCase{"utf32LeBom",
                      QByteArray("\xFF\xFE\x00\x00"
                                 "a\x00\x00\x00",
                                 8),
                      "UTF-32LE", u"a"},
        DetectionCase{"utf32BeBom",
                      QByteArray("\x00\x00\xFE\xFF\x00\x00\x00"
                                 "a",
                                 8),
                      "UTF-32BE", u"a"},
        DetectionCase{"nothingNamed", QByteArray("\x80\x81\x82\xFF\xFE\x00\x01", 7), "未知",
                      nullptr},
        DetectionCase{"overlongIsNotUtf8", QByteArray("\xC0\xAF"), "WINDOWS-1252",
                      u"\u00C0\u00AF"}),
    [](const testing::TestParamInfo<DetectionCase> &info) { return std::string(info.param.name); });

// Chinese texts long enough for uchardet, encoded by the writer's own encodings.
const QString simplifiedText =
    QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n我的朋友马上回到那个地方了。\r\n\r\n"
                   "2\r\n00:00:03,000 --> "
                   "00:00:04,000\r\n老师其实准备那个地方，所以那位老人相信那封信吗？\r\n\r\n");
// The same dialogue in traditional characters, needed for Big5: simplified forms such as 马 have no
// code there, so simplifiedText could not be encoded in it.
const QString traditionalText =
    QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n我的朋友馬上回到那個地方了。\r\n\r\n"
                   "2\r\n00:00:03,000 --> "
                   "00:00:04,000\r\n老師其實準備那個地方，所以那位老人相信那封信嗎？\r\n\r\n");

// GB18030 extends GBK, so GBK bytes decode to the same text under the wider name, and that is the
// name expected even though the writer was asked for GBK.
TEST(Detection, gbkIsNamedGb18030AndDecodes)
{
    const DecodedText decoded =
        decodeSubtitleBytes(encodeText(simplifiedText, OutputEncoding::Gbk).bytes);
    EXPECT_EQ(decoded.charsetName, QStringLiteral("GB18030"));
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, simplifiedText);
}

TEST(Detection, big5Decodes)
{
    const DecodedText decoded =
        decodeSubtitleBytes(encodeText(traditionalText, OutputEncoding::Big5).bytes);
    EXPECT_EQ(decoded.charsetName, QStringLiteral("BIG5"));
    EXPECT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, traditionalText);
}

TEST(Detection, bytesInvalidInTheNamedSetGiveNoTextButTheName)
{
    // A GBK text cut inside its last character.
    QByteArray bytes = encodeText(simplifiedText + QStringLiteral("中"), OutputEncoding::Gbk).bytes;
    // 中 is D6 D0 in GBK; dropping one byte leaves the lead byte D6 with nothing after it. The rest
    // of the text is still long enough to be recognised, so only the decoding fails, not the
    // naming.
    bytes.chop(1);
    const DecodedText decoded = decodeSubtitleBytes(bytes);
    EXPECT_EQ(decoded.charsetName, QStringLiteral("GB18030"));
    EXPECT_FALSE(decoded.ok);
    EXPECT_TRUE(decoded.text.isEmpty());
}

TEST(Detection, utf16WithBomRoundTrip)
{
    const DecodedText decoded =
        decodeSubtitleBytes(encodeText(simplifiedText, OutputEncoding::Utf16).bytes);
    // Being equal to the original text also shows that the byte-order mark was consumed and not
    // kept as a leading U+FEFF.
    EXPECT_EQ(decoded.charsetName, QStringLiteral("UTF-16LE"));
    EXPECT_EQ(decoded.text, simplifiedText);
}

// Files of the project's own whose bytes other encoders wrote (make_fixtures.py beside
// them); each decodes to the text of its ".utf8" twin.
struct EncodedFileCase
{
    // File name under the encodings fixture folder. The expected text is read from the same name
    // with ".utf8" appended, so a new row needs both files.
    const char *file;
    // Matched in exact case, which is why the table holds both "BIG5" and "Big5", and both
    // "WINDOWS-1251" and "windows-1252": the spelling is part of what is expected.
    const char *charset;
};

class EncodedFixture : public testing::TestWithParam<EncodedFileCase>
{
};

TEST_P(EncodedFixture, isNamedAndDecodesToItsText)
{
    const QString path =
        fixturePath(QStringLiteral("encodings/") + QLatin1StringView(GetParam().file));
    const DecodedText decoded = decodeSubtitleBytes(readFileBytes(path));
    EXPECT_EQ(decoded.charsetName, QLatin1StringView(GetParam().charset));
    EXPECT_TRUE(decoded.ok);
    // The twin is decoded by Qt directly, not by the detector, so an error in detection cannot
    // hide by affecting both sides. QString::fromUtf8 leaves line ends alone, so these are
    // compared too.
    EXPECT_EQ(decoded.text, QString::fromUtf8(readFileBytes(path + QStringLiteral(".utf8"))));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EncodedFixture,
                         testing::Values(EncodedFileCase{"zh_hans_gbk.srt", "GB18030"},
                                         EncodedFileCase{"zh_hans_gb18030.srt", "GB18030"},
                                         EncodedFileCase{"zh_hans_gbk_v4_noeol.ssa", "GB18030"},
                                         EncodedFileCase{"zh_hant_big5.srt", "BIG5"},
                                         EncodedFileCase{"zh_hans_utf8_bom.srt", "UTF-8"},
                                         EncodedFileCase{"en_accents_utf8_nobom.ass", "UTF-8"},
                                         EncodedFileCase{"zh_hans_utf16le_bom.srt", "UTF-16LE"},
                                         EncodedFileCase{"zh_hans_utf16le_nobom.srt", "UTF-16LE"},
                                         EncodedFileCase{"en_zh_utf16be_bom.ass", "UTF-16BE"},
                                         EncodedFileCase{"zh_hant_utf32le_bom.srt", "UTF-32LE"},
                                         EncodedFileCase{"ru_windows1251.srt", "WINDOWS-1251"},
                                         EncodedFileCase{"cs_windows1250.srt", "WINDOWS-1250"},
                                         EncodedFileCase{"ja_shift_jis.srt", "SHIFT_JIS"},
                                         // uchardet's single-byte answers, checked:
                                         // MAC-CENTRALEUROPE, KOI8-R, WINDOWS-1252,
                                         // and its silence.
                                         EncodedFileCase{"en_windows1252_quotes.srt",
                                                         "windows-1252"},
                                         EncodedFileCase{"zh_hans_gbk_short.srt", "GB18030"},
                                         EncodedFileCase{"zh_hant_big5_short.srt", "Big5"},
                                         EncodedFileCase{"zh_hant_big5_unplaced.srt", "Big5"}),
                         [](const testing::TestParamInfo<EncodedFileCase> &info) {
                             // Dots are not allowed in gtest names, so "ja_shift_jis.srt" becomes
                             // "ja_shift_jis_srt". Two files differing only in a dot and an
                             // underscore would clash.
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A large file's set is told from a sample of it: the sample names what the small
// file does, wherever the first bytes outside ASCII begin.
class LargeEncodedFixture : public EncodedFixture
{
};

TEST_P(LargeEncodedFixture, isNamedAsWhenSmallAfterALongAsciiHead)
{
    const QString path =
        fixturePath(QStringLiteral("encodings/") + QLatin1StringView(GetParam().file));
    // 20 bytes repeated 4000 times put 80,000 bytes of pure ASCII in front, so a sample taken only
    // from the start of the file would hold nothing that tells the charsets apart.
    const QByteArray head = QByteArray("Title: plain ASCII\r\n").repeated(4000);
    // Repeating raw bytes is sound only for files without a byte-order mark; with one, each
    // further copy would bring a U+FEFF into the middle of the text and the comparison below would
    // fail.
    const QByteArray body = readFileBytes(path).repeated(40);
    const DecodedText decoded = decodeSubtitleBytes(head + body);
    EXPECT_EQ(decoded.charsetName, QLatin1StringView(GetParam().charset));
    EXPECT_TRUE(decoded.ok);
    const QString text = QString::fromUtf8(readFileBytes(path + QStringLiteral(".utf8")));
    EXPECT_EQ(decoded.text, QString::fromLatin1(head) + text.repeated(40));
}

// Rows share EncodedFileCase with the smaller suite and expect the same names as there. Keep files
// with a byte-order mark out of this list, as the test joins forty copies of each.
INSTANTIATE_TEST_SUITE_P(Fixtures, LargeEncodedFixture,
                         testing::Values(EncodedFileCase{"zh_hans_gbk.srt", "GB18030"},
                                         EncodedFileCase{"zh_hant_big5.srt", "BIG5"},
                                         EncodedFileCase{"ru_windows1251.srt", "WINDOWS-1251"},
                                         EncodedFileCase{"cs_windows1250.srt", "WINDOWS-1250"},
                                         EncodedFileCase{"ja_shift_jis.srt", "SHIFT_JIS"},
                                         EncodedFileCase{"en_windows1252_quotes.srt",
                                                         "windows-1252"}),
                         [](const testing::TestParamInfo<EncodedFileCase> &info) {
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(Detection, corpusEncodingsAreNamed)
{
    SKIP_WITHOUT_CORPUS();
    const std::pair<const char *, const char *> names[] = {
        {"androidx_ass_utf16be_bom.ass", "UTF-16BE"},
        {"androidx_srt_utf16le_bom.srt", "UTF-16LE"},
        {"androidx_srt_utf8_bom.srt", "UTF-8"},
        {"aspasia_zh_gbk_tiny.srt", "GB18030"},
        {"cdown_srt_zh_gb2312_numbering_gaps.srt", "GB18030"},
        {"csf_en_whatif_utf8_nobom_uchardet_says_latin1.ass", "UTF-8"},
        {"pysrt_utf32le_bom.srt", "UTF-32LE"},
        {"ums_cs_windows1250_crlf.srt", "WINDOWS-1250"},
        {"ums_ru_windows1251_crlf.srt", "WINDOWS-1251"},
        {"ums_zh_hans_gb18030_gaps_crlf.srt", "GB18030"},
        {"ums_zh_hant_big5_bad_numbering_crlf.srt", "BIG5"},
        {"xyvsfilter_zh_gbk_ssa_header_marked_noeol.ass", "GB18030"},
    };
    for (const auto &[file, name] : names) {
        const DecodedText decoded = decodeSubtitleBytes(
            readFileBytes(corpusPath(QStringLiteral("encodings/") + QLatin1StringView(file))));
        // The file name is added to the message because all rows run in one test; EXPECT lets the
        // remaining files be checked after a mismatch.
        EXPECT_EQ(decoded.charsetName, QLatin1StringView(name)) << file;
        EXPECT_TRUE(decoded.ok) << file;
    }
    const DecodedText russian = decodeSubtitleBytes(
        readFileBytes(corpusPath(QStringLiteral("encodings/ums_ru_windows1251_crlf.srt"))));
    // A right name alone does not prove the text is readable, so this asks for four Cyrillic
    // letters in a row, from U+0410 to U+044F. Bytes decoded as a Western set would give accented
    // Latin letters instead.
    EXPECT_TRUE(russian.text.contains(QRegularExpression(QStringLiteral("[А-я]{4}"))));
    const DecodedText big5 = decodeSubtitleBytes(readFileBytes(
        corpusPath(QStringLiteral("encodings/ums_zh_hant_big5_bad_numbering_crlf.srt"))));
    // Two neighbouring Han characters, by Unicode script property, play the same part for Big5.
    EXPECT_TRUE(big5.text.contains(QRegularExpression(QStringLiteral("\\p{Han}{2}"))));
}

TEST(Detection, everyCorpusEncodingFileDecodes)
{
    SKIP_WITHOUT_CORPUS();
    const QDir folder(corpusPath(QStringLiteral("encodings")));
    const QStringList names = folder.entryList(QDir::Files);
    // An empty folder would let the loop below pass without checking anything.
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        const DecodedText decoded = decodeSubtitleBytes(readFileBytes(folder.filePath(name)));
        EXPECT_TRUE(decoded.ok) << qPrintable(name) << " " << qPrintable(decoded.charsetName);
        EXPECT_FALSE(decoded.text.isEmpty()) << qPrintable(name);
        // A byte-order mark must have been removed from the front, and no replacement character
        // may stand in for bytes that failed to decode.
        EXPECT_FALSE(decoded.text.startsWith(QChar(0xFEFF))) << qPrintable(name);
        EXPECT_FALSE(decoded.text.contains(QChar(0xFFFD))) << qPrintable(name);
    }
}

// Whether ICU's UTF-8 converter, stopping at the first error, takes all of |bytes|.
bool icuAcceptsUtf8(const QByteArray &bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open("UTF-8", &status);
    // By default ICU replaces invalid bytes with U+FFFD and reports success; the stop callback
    // turns the first such byte into an error status.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so this size cannot overflow.
    // The spare units leave room for the terminating zero and keep the buffer from being empty
    // when there are no bytes.
    std::vector<UChar> buffer(size_t(bytes.size()) + 4);
    ucnv_toUChars(converter, buffer.data(), int32_t(buffer.size()), bytes.constData(),
                  int32_t(bytes.size()), &status);
    ucnv_close(converter);
    // ICU calls return at once when given a failed status, so one check here covers opening,
    // setting the callback and converting. A sequence cut off at the end counts as an error as
    // well, since ucnv_toUChars treats its input as complete.
    return U_SUCCESS(status);
}

// The detector takes bytes as UTF-8 exactly when they are strictly valid UTF-8:
// Qt's decoder against ICU's, on every one- and two-byte sequence and on random
// longer ones built from lead and continuation bytes.
TEST(Detection, utf8IsAcceptedExactlyWhenStrictlyValid)
{
    // Comparing the two answers catches errors both ways: invalid bytes taken as UTF-8, and valid
    // bytes given to another charset. When ICU refuses the bytes, the detector may name any other
    // set or fail.
    const auto check = [](const QByteArray &bytes) {
        const DecodedText decoded = decodeSubtitleBytes(bytes);
        const bool takenAsUtf8 = decoded.ok && decoded.charsetName == QStringLiteral("UTF-8");
        return takenAsUtf8 == icuAcceptsUtf8(bytes);
    };
    // All 65,536 pairs except the two marks. A pair such as C3 41 covers a lead byte without its
    // continuation, and C3 A9 a complete character.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const QByteArray bytes = QByteArray(1, char(a)) + char(b);
            if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
                continue; // byte-order marks
            ASSERT_TRUE(check(bytes)) << std::hex << a << " " << b;
        }
    }
    // The standard fixes the output of mt19937 for a given seed, so every run tests the same
    // sequences.
    std::mt19937 random(7);
    for (int round = 0; round < 40000; ++round) {
        // An ASCII run first, so that the bad bytes fall anywhere in a 16-byte step.
        QByteArray bytes(1 + int(random() % 20), 'x');
        // Three to six bytes outside ASCII, enough for a whole four-byte character with strays
        // around it. The run before them has at least one "x", so the input cannot start with a
        // byte-order mark and needs no exception like the one above.
        for (int n = 3 + int(random() % 4); n > 0; --n) {
            const unsigned r = random();
            // One draw decides both things: the remainder by 3 picks the kind, and the bits from
            // the ninth up pick the value. Two in three are continuation bytes, 80 to BF, the rest
            // C0 to FF, including leads that are never valid. For r = 0x2300 the remainder is 2
            // and the byte is 0x80 + 0x23 = A3.
            bytes += char(r % 3 ? 0x80 + (r >> 8) % 64 : 0xC0 + (r >> 8) % 64);
        }
        // Zero to nineteen ASCII bytes follow, so a sequence may be broken off by the end of the
        // input or by a "y".
        bytes += QByteArray(int(random() % 20), 'y');
        ASSERT_TRUE(check(bytes)) << bytes.toHex(' ').toStdString();
    }
}

// Valid UTF-8 of every length of sequence, at every offset around the 16-byte
// ASCII steps, decodes to what ICU makes of it.
TEST(Detection, utf8DecodesAsIcuDoes)
{
    std::mt19937 random(11);
    // The edges of each sequence length: U+07FF is the last of two bytes, U+0800 the first of
    // three, U+FFFF the last of three, U+10000 the first of four and U+10FFFF the last of all.
    // U+FFFD is there because a replacement character that is really in the file must not be
    // mistaken for a decoding error. Surrogates are absent, as UTF-8 cannot hold them.
    const char32_t samples[] = {U'a',          U'\u00E9',     U'\u07FF', U'\u0800',
                                U'中',         U'\uFFFD',     U'\uFFFF', U'\U00010000',
                                U'\U0001F600', U'\U0010FFFF', U'\r',     U'\n'};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = int(random() % 40); n > 0; --n) {
            const char32_t c = samples[random() % std::size(samples)];
            // Two in three are a plain "x", which makes ASCII runs of varying length and so moves
            // the longer sequences to different offsets. The count can be zero, so empty input is
            // covered as well.
            text += (random() % 3) ? QString(QChar(u'x')) : QString::fromUcs4(&c, 1);
        }
        const QByteArray bytes = text.toUtf8();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            continue;
        const DecodedText decoded = decodeSubtitleBytes(bytes);
        ASSERT_TRUE(decoded.ok) << bytes.toHex(' ').toStdString();
        // The expected value is the text that the bytes were encoded from.
        ASSERT_EQ(decoded.text, text) << bytes.toHex(' ').toStdString();
    }
}

} // namespace

TEST(NamedDecoding, everyOfferedCharsetDecodesItsOwnBytes)
{
    // Rows must stand in the order of reopenCharsets(), because the names gathered from them are
    // compared with that list at the end.
    const struct
    {
        const char *charset;
        // The UTF-16 rows give their length because of the zeros. The big-endian literal is split
        // after \0, since \01 would be read as a single octal escape; its bytes 00 31 4E 2D are
        // "1" and U+4E2D. The little-endian row starts with a byte-order mark that must not show
        // up in the text.
        QByteArray bytes;
        const char16_t *text;
    } cases[] = {
        {"UTF-8", "1 \xe4\xb8\xad", u"1 中"},
        {"GB18030", "1 \xd6\xd0", u"1 中"},
        {"GBK", "1 \xd6\xd0", u"1 中"},
        {"Big5", "1 \xa4\xa4", u"1 中"},
        {"Big5-HKSCS", "1 \xa4\xa4", u"1 中"},
        {"UTF-16LE",
         QByteArray("\xff\xfe"
                    "1\0-N",
                    6),
         u"1中"},
        {"UTF-16BE",
         QByteArray("\0"
                    "1N-",
                    4),
         u"1中"},
        {"Shift_JIS", "1 \x92\x86", u"1 中"},
        {"EUC-KR", "1 \xc7\xd1", u"1 한"},
        {"windows-1250", "1 \x8a", u"1 Š"},
        {"windows-1251", "1 \xc0", u"1 А"},
        {"windows-1252", "1 \x80", u"1 €"},
        {"ISO-8859-1", "1 \xe9", u"1 é"},
    };
    QStringList named;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.charset);
        named.append(QString::fromLatin1(c.charset));
        // The result is an optional, so a charset that is not known fails here as well as one that
        // decodes wrongly.
        EXPECT_EQ(decodeBytesAs(c.bytes, named.last()), QString::fromUtf16(c.text));
    }
    // Compares order as well as content: a charset newly offered needs a row in the same position,
    // and a removed one must lose its row.
    EXPECT_EQ(reopenCharsets(), named) << "every charset offered for reopening is covered";
}

TEST(NamedDecoding, bytesInvalidInTheCharsetBecomeReplacementCharacters)
{
    // 80 is a continuation byte with no lead: it becomes one U+FFFD and the "z" after it survives.
    EXPECT_EQ(decodeBytesAs("a\x80z", u"UTF-8"_qs), u"a\uFFFDz"_qs);
    EXPECT_EQ(decodeBytesAs("a\xd6", u"GBK"_qs), u"a\uFFFD"_qs) << "cut inside a character";
    // 61 00 is "a" and the third byte is half a unit, which must show as U+FFFD and not be dropped
    // silently.
    EXPECT_EQ(decodeBytesAs(QByteArray("a\0\0", 3), u"UTF-16LE"_qs), u"a\uFFFD"_qs)
        << "an odd byte at the end";
    // An unknown name gives no value at all, which a caller can tell apart from an empty text.
    EXPECT_EQ(decodeBytesAs("abc", u"no-such-charset"_qs), std::nullopt);
}

// The converter reads and writes a batch of lines at a time (ASS headers in a pass of
// their own, line texts borrowed from the text read); what it writes must be exactly
// what reading the whole file and writing it gives.
#include "formats/subtitlefile.h"

#include "support/testenvironment.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const StyleList srtStyles = {StyleEntry{u"Default"_qs, u",Arial,20,&H00FFFFFF"_qs}};

struct Result
{
    QByteArray bytes;
    QString error;
};

// An SRT file gets the styles the editor gives it; an ASS file has its own.
StyleList addedStyles(SubtitleFormat from)
{
    return from == SubtitleFormat::Srt ? srtStyles : StyleList();
}

Result converted(QStringView text, SubtitleFormat from, SubtitleFormat to, OutputEncoding encoding)
{
    Result result;
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!SubtitleFile::convertTo(buffer, text, from, addedStyles(from), to, encoding,
                                 &result.error))
        result.bytes = "<failed>";
    return result;
}

Result readThenWritten(QStringView text, SubtitleFormat from, SubtitleFormat to,
                       OutputEncoding encoding)
{
    SubtitleData data;
    SubtitleFile::parse(text, from, data);
    data.arraStyle.append(addedStyles(from));
    const EncodedText written = SubtitleFile::write(data, to, encoding);
    return {written.ok ? written.bytes : QByteArray("<failed>"), written.error};
}

void expectSameAsReadThenWritten(const QString &name, QStringView text, SubtitleFormat from)
{
    for (const SubtitleFormat to : {SubtitleFormat::Srt, SubtitleFormat::Ass}) {
        for (const OutputEncoding encoding :
             {OutputEncoding::Utf8, OutputEncoding::Gbk, OutputEncoding::Utf16}) {
            const Result expected = readThenWritten(text, from, to, encoding);
            const Result actual = converted(text, from, to, encoding);
            EXPECT_TRUE(actual.bytes == expected.bytes)
                << qPrintable(name) << " to " << (to == SubtitleFormat::Srt ? "SRT" : "ASS")
                << " in encoding " << int(encoding) << ": " << actual.bytes.size()
                << " bytes, expected " << expected.bytes.size();
            EXPECT_EQ(actual.error, expected.error) << qPrintable(name);
        }
    }
}

// |count| blocks: several batches, texts of one and two rows, Chinese among them.
QString manyBlocks(int count, QStringView blockEnd)
{
    QString text;
    for (int n = 0; n < count; ++n) {
        text += QStringLiteral("%1\r\n00:%2:%3,000 --> 00:%2:%3,500\r\n")
                    .arg(n + 1)
                    .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(n % 60, 2, 10, QLatin1Char('0'));
        text += n % 3 ? QStringLiteral("第 %1 行").arg(n) : QStringLiteral("line %1\r\ntwo").arg(n);
        text += blockEnd;
    }
    return text;
}

QString manyDialogues(int count)
{
    QString text = u"[Script Info]\r\nTitle: 标题\r\nPlayResX: 640\r\n\r\n[Events]\r\n"_qs;
    for (int n = 0; n < count; ++n)
        text +=
            QStringLiteral("Dialogue: 0,0:00:%1.00,0:00:%1.50,%2,,0,0,0,%3,第 %4 行\\N{\\i1}%4\r\n")
                .arg(n % 60, 2, 10, QLatin1Char('0'))
                .arg(n % 7 ? u"Default"_qs : u"Sign*"_qs)
                .arg(n % 11 ? QString() : u"Banner;50"_qs)
                .arg(n);
    // Styles may come after the lines; the header still holds them.
    text += u"\r\n[V4+ Styles]\r\nStyle: Default,Arial,20\r\nStyle: Sign,Arial,30\r\n"_qs;
    return text;
}

// A [Fonts] section of |rows| encoded rows, and a small section after it.
QString withLargeFonts(int rows)
{
    QString text = manyDialogues(10) + u"\r\n[Fonts]\r\nfontname: big_0.ttf\r\n"_qs;
    const QString row = QString(80, u'M');
    for (int n = 0; n < rows; ++n)
        text += row + u"\r\n"_qs;
    return text + u"\r\n[Aegisub Project Garbage]\r\nVideo File: 视频.mkv\r\n"_qs;
}

TEST(SubtitleConversion, givesWhatReadingWholeAndWritingGives)
{
    expectSameAsReadThenWritten(u"20,000 SRT blocks"_qs, manyBlocks(20000, u"\r\n\r\n"),
                                SubtitleFormat::Srt);
    // LF LF pairs make the reader work on a copy of the text, which lines then borrow.
    expectSameAsReadThenWritten(u"20,000 SRT blocks with LF ends"_qs, manyBlocks(20000, u"\n\n"),
                                SubtitleFormat::Srt);
    expectSameAsReadThenWritten(u"exactly one batch"_qs, manyBlocks(8192, u"\r\n\r\n"),
                                SubtitleFormat::Srt);
    expectSameAsReadThenWritten(u"20,000 ASS rows"_qs, manyDialogues(20000), SubtitleFormat::Ass);
    expectSameAsReadThenWritten(u"kept sections of several pieces"_qs, withLargeFonts(15000),
                                SubtitleFormat::Ass);
    expectSameAsReadThenWritten(u"empty SRT"_qs, u"", SubtitleFormat::Srt);
    expectSameAsReadThenWritten(u"ASS without lines"_qs, u"[Script Info]\r\nTitle: x\r\n",
                                SubtitleFormat::Ass);
}

TEST(SubtitleConversion, corpusAndFixtureFilesGiveWhatReadingWholeAndWritingGives)
{
    int count = 0;
    for (const QString &path : subtitleTestFiles()) {
        const DecodedText decoded = decodeSubtitleBytes(readFileBytes(path));
        if (!decoded.ok)
            continue;
        expectSameAsReadThenWritten(path, decoded.text,
                                    subtitleFormatOfName(path).value_or(SubtitleFormat::Ass));
        ++count;
    }
    EXPECT_GT(count, 10);
}

TEST(SubtitleConversion, failureInALaterBatchNamesTheLineOfTheFile)
{
    QString text = manyBlocks(20000, u"\r\n\r\n");
    text.replace(u"第 17000 行"_qs, u"简体"_qs);
    for (const SubtitleFormat to : {SubtitleFormat::Srt, SubtitleFormat::Ass}) {
        const Result actual = converted(text, SubtitleFormat::Srt, to, OutputEncoding::Big5);
        EXPECT_EQ(actual.bytes, QByteArray("<failed>"));
        EXPECT_EQ(actual.error,
                  readThenWritten(text, SubtitleFormat::Srt, to, OutputEncoding::Big5).error);
        EXPECT_TRUE(actual.error.contains(u"简"_qs)) << qPrintable(actual.error);
    }
}

// A lone surrogate in the last line of the last batch.
TEST(SubtitleConversion, loneSurrogateAtTheVeryEnd)
{
    const QString text = manyBlocks(9000, u"\r\n\r\n") +
                         u"9001\r\n00:00:01,000 --> 00:00:02,000\r\nx"_qs + QChar(0xD800);
    const Result actual =
        converted(text, SubtitleFormat::Srt, SubtitleFormat::Srt, OutputEncoding::Gb18030);
    EXPECT_EQ(actual.bytes, QByteArray("<failed>"));
    EXPECT_EQ(actual.error, readThenWritten(text, SubtitleFormat::Srt, SubtitleFormat::Srt,
                                            OutputEncoding::Gb18030)
                                .error);
    EXPECT_TRUE(actual.error.contains(u"U+D800"_qs)) << qPrintable(actual.error);
}

} // namespace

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

Result converted(QStringView text, bool srtIn, bool srtOut, OutputEncoding encoding)
{
    Result result;
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!SubtitleFile::convertTo(buffer, text, srtIn, srtIn ? srtStyles : StyleList(), srtOut,
                                 encoding, &result.error))
        result.bytes = "<failed>";
    return result;
}

Result readThenWritten(QStringView text, bool srtIn, bool srtOut, OutputEncoding encoding)
{
    SubtitleData data;
    SubtitleFile::parse(text, srtIn, data);
    if (srtIn)
        data.arraStyle.append(srtStyles);
    const EncodedText written = SubtitleFile::write(data, srtOut, encoding);
    return {written.ok ? written.bytes : QByteArray("<failed>"), written.error};
}

void expectSameAsReadThenWritten(const QString &name, QStringView text, bool srtIn)
{
    for (const bool srtOut : {true, false}) {
        for (const OutputEncoding encoding :
             {OutputEncoding::Utf8, OutputEncoding::Gbk, OutputEncoding::Utf16}) {
            const Result expected = readThenWritten(text, srtIn, srtOut, encoding);
            const Result actual = converted(text, srtIn, srtOut, encoding);
            EXPECT_TRUE(actual.bytes == expected.bytes)
                << qPrintable(name) << " to " << (srtOut ? "SRT" : "ASS") << " in encoding "
                << int(encoding) << ": " << actual.bytes.size() << " bytes, expected "
                << expected.bytes.size();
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

TEST(SubtitleConversion, givesWhatReadingWholeAndWritingGives)
{
    expectSameAsReadThenWritten(u"20,000 SRT blocks"_qs, manyBlocks(20000, u"\r\n\r\n"), true);
    // LF LF pairs make the reader work on a copy of the text, which lines then borrow.
    expectSameAsReadThenWritten(u"20,000 SRT blocks with LF ends"_qs, manyBlocks(20000, u"\n\n"),
                                true);
    expectSameAsReadThenWritten(u"exactly one batch"_qs, manyBlocks(8192, u"\r\n\r\n"), true);
    expectSameAsReadThenWritten(u"20,000 ASS rows"_qs, manyDialogues(20000), false);
    expectSameAsReadThenWritten(u"empty SRT"_qs, u"", true);
    expectSameAsReadThenWritten(u"ASS without lines"_qs, u"[Script Info]\r\nTitle: x\r\n", false);
}

TEST(SubtitleConversion, corpusFilesGiveWhatReadingWholeAndWritingGives)
{
    SKIP_WITHOUT_CORPUS();
    int count = 0;
    for (const QString &path : corpusSubtitleFiles()) {
        const DecodedText decoded = decodeSubtitleBytes(readFileBytes(path));
        if (!decoded.ok)
            continue;
        const bool srt = path.endsWith(u".srt"_qs, Qt::CaseInsensitive);
        expectSameAsReadThenWritten(path, decoded.text, srt);
        ++count;
    }
    EXPECT_GT(count, 10);
}

TEST(SubtitleConversion, failureInALaterBatchNamesTheLineOfTheFile)
{
    QString text = manyBlocks(20000, u"\r\n\r\n");
    text.replace(u"第 17000 行"_qs, u"简体"_qs);
    for (const bool srtOut : {true, false}) {
        const Result actual = converted(text, true, srtOut, OutputEncoding::Big5);
        EXPECT_EQ(actual.bytes, QByteArray("<failed>"));
        EXPECT_EQ(actual.error, readThenWritten(text, true, srtOut, OutputEncoding::Big5).error);
        EXPECT_TRUE(actual.error.contains(u"简"_qs)) << qPrintable(actual.error);
    }
}

} // namespace

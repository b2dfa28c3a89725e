#include "formats/subtitlefile.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

SubtitleData manyLines(int count)
{
    SubtitleData data;
    data.arraStyle.append(StyleEntry{QStringLiteral("Default"), QStringLiteral(",Arial,20")});
    for (int n = 0; n < count; ++n) {
        SubtitleModel line;
        line.setIndex(QString::number(n + 1));
        line.setFromTime(QStringLiteral("00:00:01,000"));
        line.setToTime(QStringLiteral("00:00:02,000"));
        line.setSubtitleString(n % 2 ? QStringLiteral("繁體\r\nline") : QStringLiteral("one row"));
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QStringLiteral(""));
        data.array.append(line);
    }
    return data;
}

QByteArray streamed(const SubtitleData &data, bool srt, OutputEncoding encoding, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!SubtitleFile::writeTo(buffer, data, srt, encoding, error))
        return QByteArray("<failed>");
    return bytes;
}

// Over 8192 lines the file is written and encoded in several pieces.
TEST(SubtitleFileWrite, piecesGiveTheWholeFile)
{
    const SubtitleData data = manyLines(20000);
    for (const bool srt : {true, false}) {
        for (const OutputEncoding encoding :
             {OutputEncoding::Utf8, OutputEncoding::Big5, OutputEncoding::Utf16}) {
            QString error;
            const EncodedText whole = SubtitleFile::write(data, srt, encoding);
            ASSERT_TRUE(whole.ok);
            const QByteArray pieces = streamed(data, srt, encoding, &error);
            qsizetype differ = 0;
            while (differ < qMin(pieces.size(), whole.bytes.size()) &&
                   pieces[differ] == whole.bytes[differ])
                ++differ;
            EXPECT_TRUE(pieces == whole.bytes)
                << "srt " << srt << " encoding " << int(encoding) << ": " << pieces.size()
                << " bytes against " << whole.bytes.size() << ", first difference at " << differ;
        }
    }
}

TEST(SubtitleFileWrite, errorInALaterPieceNamesTheLineOfTheFile)
{
    SubtitleData data = manyLines(20000);
    data.array[17000].setSubtitleString(QStringLiteral("简体"));
    for (const bool srt : {true, false}) {
        QString error;
        EXPECT_EQ(streamed(data, srt, OutputEncoding::Big5, &error), QByteArray("<failed>"));
        const EncodedText whole = SubtitleFile::write(data, srt, OutputEncoding::Big5);
        EXPECT_FALSE(whole.ok);
        EXPECT_EQ(error, whole.error);
        // SRT: four rows per line plus the second row of every other text. The
        // subtitle line it sits in comes first.
        const int row = srt ? 17000 * 4 + 17000 / 2 + 3 : 0;
        EXPECT_TRUE(error.startsWith(u"第 17001 条字幕中：")) << error.toStdString();
        if (srt)
            EXPECT_TRUE(error.endsWith(
                QStringLiteral("第 %1 行的字符“简”(U+7B80) 无法用 Big5 编码").arg(row)));
    }
}

TEST(SubtitleFileWrite, loneSurrogateAtTheVeryEnd)
{
    SubtitleData data = manyLines(9000);
    data.array.last().setSubtitleString(QStringLiteral("x") + QChar(0xD800));
    QString error;
    EXPECT_EQ(streamed(data, true, OutputEncoding::Gb18030, &error), QByteArray("<failed>"));
    EXPECT_EQ(error, SubtitleFile::write(data, true, OutputEncoding::Gb18030).error);
    EXPECT_TRUE(error.contains(QStringLiteral("U+D800")));
}

TEST(SubtitleFileTypes, srtByExtensionInAnyCase)
{
    EXPECT_TRUE(SubtitleFile::isSrtTypeName(SubtitleFile::typeNameForPath(u"/a/b.SRT")));
    EXPECT_TRUE(SubtitleFile::isSrtTypeName(SubtitleFile::typeNameForPath(u"b.srt")));
    EXPECT_FALSE(SubtitleFile::isSrtTypeName(SubtitleFile::typeNameForPath(u"b.ass")));
    EXPECT_FALSE(SubtitleFile::isSrtTypeName(SubtitleFile::typeNameForPath(u"srt")));
    EXPECT_FALSE(SubtitleFile::isSrtTypeName(u"srt 字幕"));
}

TEST(SubtitleFileRead, undecodableBytesAddNothing)
{
    SubtitleData data;
    EXPECT_EQ(SubtitleFile::read(QByteArray("\x80\x81\x82\xFF\xFE\x00\x01", 7), true, data),
              QStringLiteral("未知"));
    EXPECT_TRUE(data.array.isEmpty());
    EXPECT_EQ(SubtitleFile::read(QByteArray("00:00:01,000 --> 00:00:02,000\r\nA"), true, data),
              QStringLiteral("UTF-8"));
    EXPECT_EQ(data.array.size(), 1);
}

} // namespace

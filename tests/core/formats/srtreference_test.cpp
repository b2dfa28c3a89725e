// The fast SRT scanner against the SRT block regular expression run by ICU.

#include "formats/srtformat.h"
#include "formats/textdecoding.h"

#include "srtreference.h"
#include "support/testenvironment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

namespace {

LineList scan(const QString &text)
{
    LineList lines;
    SrtFormat::parseSRT(text, lines);
    return lines;
}

// Shows the first difference, which a plain EXPECT_EQ on two lists would not.
testing::AssertionResult sameLines(const LineList &actual, const LineList &expected)
{
    for (qsizetype i = 0; i < qMin(actual.size(), expected.size()); ++i) {
        for (int p = 0; p < SubtitleModel::propertyCount; ++p) {
            const auto property = SubtitleModel::Property(p);
            if (actual[i].value(property) != expected[i].value(property)) {
                return testing::AssertionFailure()
                       << "line " << i + 1 << " "
                       << SubtitleModel::propertyName(property).toStdString() << ": scanner \""
                       << actual[i].value(property).toStdString() << "\", reference \""
                       << expected[i].value(property).toStdString() << "\"";
            }
        }
    }
    if (actual.size() != expected.size())
        return testing::AssertionFailure()
               << "scanner " << actual.size() << " lines, reference " << expected.size();
    return testing::AssertionSuccess();
}

TEST(SrtReference, agreesOnEveryCorpusFile)
{
    SKIP_WITHOUT_CORPUS();
    int files = 0;
    for (const QString &path : corpusSubtitleFiles()) {
        const DecodedText decoded = decodeSubtitleBytes(readFileBytes(path));
        if (!decoded.ok)
            continue;
        ++files;
        EXPECT_TRUE(sameLines(scan(decoded.text), referenceParseSRT(decoded.text)))
            << qPrintable(path);
    }
    EXPECT_GT(files, 60);
}

// Pieces that put every branch of the expression to work: digits of other scripts
// (Arabic-Indic, full-width, mathematical digits outside the BMP), each kind of
// white space, broken times and arrows, CR and LF in every combination.
const std::vector<QString> &pieces()
{
    static const std::vector<QString> list = {
        QStringLiteral("00:00:01,000"),
        QStringLiteral("00:00:02.500"),
        QStringLiteral("12:34:56,789"),
        QStringLiteral("0:00:01,000"),
        QStringLiteral("00:00:01,00"),
        QStringLiteral("00:00:01:000"),
        QStringLiteral("٠١:٠٢:٠٣,٤٥٦"),
        QStringLiteral("００:００:０１,５００"),
        QString::fromUcs4(U"\U0001D7CE\U0001D7CF:00:00,\U0001D7D0\U0001D7D1\U0001D7D2"),
        QStringLiteral("-->"),
        QStringLiteral(" --> "),
        QStringLiteral("->"),
        QStringLiteral("--"),
        QStringLiteral(">"),
        QStringLiteral(" "),
        QStringLiteral("\t"),
        QStringLiteral("\r"),
        QStringLiteral("\n"),
        QStringLiteral("\r\n"),
        QStringLiteral("\r\n\r\n"),
        QStringLiteral("\n\n"),
        QStringLiteral("\n\n\n"),
        QStringLiteral("\v"),
        QStringLiteral("\f"),
        QString(QChar(0x85)),
        QString(QChar(0xA0)),
        QString(QChar(0x3000)),
        QString(QChar(0x2028)),
        QString(QChar(0x2029)),
        QString(QChar(0x180E)),
        QString(QChar(0x200B)),
        QStringLiteral("1"),
        QStringLiteral("42"),
        QStringLiteral("Hello"),
        QStringLiteral("你好，世界"),
        QStringLiteral("{\\an8}"),
        QStringLiteral(","),
        QStringLiteral("."),
        QStringLiteral(":"),
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)),
        QString::fromUcs4(U"\U0001F600"),
    };
    return list;
}

QString randomText(std::mt19937 &random, int pieceCount)
{
    QString text;
    std::uniform_int_distribution<size_t> pick(0, pieces().size() - 1);
    for (int i = 0; i < pieceCount; ++i)
        text += pieces()[pick(random)];
    return text;
}

// A well-formed block with random decorations, so that matches are frequent.
QString randomBlock(std::mt19937 &random)
{
    std::uniform_int_distribution<int> small(0, 3);
    QString block = QString::number(random() % 100) + QStringLiteral("\r\n");
    block += pieces()[random() % 9] + pieces()[9 + random() % 3] + pieces()[random() % 9];
    for (int i = small(random); i > 0; --i)
        block += pieces()[12 + random() % (pieces().size() - 12)];
    block += randomText(random, small(random));
    block += (random() % 2) ? QStringLiteral("\r\n\r\n") : QStringLiteral("\n\n");
    return block;
}

TEST(SrtReference, agreesOnGeneratedTexts)
{
    std::mt19937 random(20240601);
    for (int round = 0; round < 4000; ++round) {
        QString text;
        if (round % 2) {
            text = randomText(random, 1 + int(random() % 60));
        } else {
            for (int blocks = 1 + int(random() % 6); blocks > 0; --blocks)
                text += randomBlock(random) + randomText(random, int(random() % 3));
        }
        ASSERT_TRUE(sameLines(scan(text), referenceParseSRT(text)))
            << "round " << round << " text " << text.toStdString();
    }
}

TEST(SrtReference, agreesOnTheGeneratedFileShape)
{
    // The layout of the benchmark files: CR LF, one or two rows, Chinese and English.
    QString text;
    for (int n = 1; n <= 3000; ++n) {
        text += QStringLiteral("%1\r\n00:%2:%3,%4 --> 00:%2:%3,%5\r\n")
                    .arg(n)
                    .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(n % 60, 2, 10, QLatin1Char('0'))
                    .arg(n % 1000, 3, 10, QLatin1Char('0'))
                    .arg((n * 7) % 1000, 3, 10, QLatin1Char('0'));
        text += (n % 3) ? QStringLiteral("我的朋友马上回到那个地方了。\r\n")
                        : QStringLiteral("What happened?\r\nFine.\r\n");
        text += QStringLiteral("\r\n");
    }
    const LineList lines = scan(text);
    EXPECT_EQ(lines.size(), 3000);
    EXPECT_TRUE(sameLines(lines, referenceParseSRT(text)));
}

} // namespace

// The fast SRT reader against the reading rules written plainly (srtreference.h).

#include "formats/srtformat.h"
#include "formats/textdecoding.h"

#include "srtreference.h"
#include "support/testenvironment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Runs the scanner under test on a fresh list, so that its result can be compared directly with
// the one referenceParseSRT returns. skippedRows is handed on as it is; callers that compare only
// the lines leave it null.
LineList scan(const QString &text, QList<qsizetype> *skippedRows = nullptr)
{
    LineList lines;
    SrtFormat::parseSRT(text, lines, skippedRows);
    return lines;
}

// Shows the first difference, which a plain EXPECT_EQ on two lists would not.
testing::AssertionResult sameLines(const LineList &actual, const LineList &expected)
{
    // The common part is compared before the sizes: when the scanner loses a line in the middle,
    // the message then shows where the two lists part, not merely that their counts differ.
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
    // Reached only when the shared lines agree, so a difference here means missing or extra lines
    // at the end.
    if (actual.size() != expected.size())
        return testing::AssertionFailure()
               << "scanner " << actual.size() << " lines, reference " << expected.size();
    return testing::AssertionSuccess();
}

// The files are not filtered by format: whatever decodes is read as SRT by both readers, since
// they must also agree on text that is not SRT at all.
TEST(SrtReference, agreesOnEveryCorpusAndFixtureFile)
{
    int files = 0;
    for (const QString &path : subtitleTestFiles()) {
        const DecodedText decoded = decodeSubtitleBytes(readFileBytes(path));
        if (!decoded.ok)
            continue;
        ++files;
        EXPECT_TRUE(sameLines(scan(decoded.text), referenceParseSRT(decoded.text)))
            << qPrintable(path);
    }
    // Without a minimum the test would pass on an empty file list. Only files that decoded are
    // counted, and the bar is higher when the corpus is there.
    EXPECT_GT(files, hasCorpus() ? 60 : 15);
}

// Pieces that put every rule to work: digits of other scripts (Arabic-Indic,
// full-width, mathematical digits outside the BMP), times of every length, sign and
// separator, coordinates, number rows, each kind of white space, broken times and
// arrows, CR and LF in every combination.
const std::vector<QString> &pieces()
{
    // Built once, as randomText asks for the list at each pick. The order matters: randomBlock
    // relies on the times standing first and the three whole arrows right after them, so a time
    // added here must also raise its constant.
    static const std::vector<QString> list = {
        QStringLiteral("00:00:01,000"),
        QStringLiteral("00:00:02.500"),
        QStringLiteral("12:34:56,789"),
        QStringLiteral("0:00:01,000"),
        QStringLiteral("00:00:01,00"),
        QStringLiteral("00:00:01:000"),
        QStringLiteral("0:0:7,560"),
        QStringLiteral("00:00:01.5"),
        QStringLiteral("00:00:02"),
        QStringLiteral("00：00：01，000"),
        QStringLiteral("00:00:01．4560"),
        QStringLiteral("-00:00:01,000"),
        QStringLiteral("00:120:001,"),
        QStringLiteral("100:00:00,000"),
        QStringLiteral("99999999999999999999:0:0"),
        QStringLiteral("٠١:٠٢:٠٣,٤٥٦"),
        QStringLiteral("００:００:０１,５００"),
        QString::fromUcs4(U"\U0001D7CE\U0001D7CF:00:00,\U0001D7D0\U0001D7D1\U0001D7D2"),
        QStringLiteral("-->"),
        QStringLiteral(" --> "),
        QStringLiteral("\u3000-->\u00A0"),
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
        QStringLiteral("\r\n7\r\n"),
        QStringLiteral("\n \u00A0\n"),
        QStringLiteral(" X1:100 X2:600"),
        QStringLiteral("3个人一起走"),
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

// Joins pieces picked with equal chance; a count of 0 gives an empty text.
QString randomText(std::mt19937 &random, int pieceCount)
{
    QString text;
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<size_t> pick(0, pieces().size() - 1);
    for (int i = 0; i < pieceCount; ++i)
        text += pieces()[pick(random)];
    return text;
}

// A well-formed block with random decorations, so that cues are frequent.
QString randomBlock(std::mt19937 &random)
{
    // Indexes 0 to 17 are times, 18 to 20 the arrows, and from 21 ("->") on come the pieces used
    // as decorations.
    constexpr size_t times = 18; // the first pieces, then three arrows
    std::uniform_int_distribution<int> small(0, 3);
    // The number is random on purpose: the reference numbers cues with its own counter, so a first
    // cue under "57" still gets index 1.
    QString block = QString::number(random() % 100) + QStringLiteral("\r\n");
    block +=
        pieces()[random() % times] + pieces()[times + random() % 3] + pieces()[random() % times];
    // Up to three decorations without a time or whole arrow, then up to three pieces of any kind,
    // which may start a second cue inside the block.
    for (int i = small(random); i > 0; --i)
        block += pieces()[times + 3 + random() % (pieces().size() - times - 3)];
    block += randomText(random, small(random));
    // Both block ends must work: the reference turns LF LF into CR LF CR LF before it matches.
    block += (random() % 2) ? QStringLiteral("\r\n\r\n") : QStringLiteral("\n\n");
    return block;
}

TEST(SrtReference, agreesOnGeneratedTexts)
{
    // The fixed seed lets a failing round be run again.
    std::mt19937 random(20240601);
    for (int round = 0; round < 4000; ++round) {
        QString text;
        // Odd rounds are loose pieces, 1 to 60 of them, where cues are rare; even rounds are 1 to
        // 6 blocks, each followed by up to two stray pieces.
        if (round % 2) {
            text = randomText(random, 1 + int(random() % 60));
        } else {
            for (int blocks = 1 + int(random() % 6); blocks > 0; --blocks)
                text += randomBlock(random) + randomText(random, int(random() % 3));
        }
        QList<qsizetype> skipped, referenceSkipped;
        ASSERT_TRUE(sameLines(scan(text, &skipped), referenceParseSRT(text, &referenceSkipped)))
            << "round " << round << " text " << text.toStdString();
        ASSERT_EQ(skipped, referenceSkipped) << "round " << round << " text " << text.toStdString();
    }
}

TEST(SrtReference, agreesOnTheGeneratedFileShape)
{
    // The layout of the benchmark files: CR LF, one or two rows, Chinese and English.
    QString text;
    // For n = 61 the time row is 00:01:01,061 --> 00:01:01,427. The end may lie before the start,
    // as for n = 143 (143 and 001); the reference does not compare the times.
    for (int n = 1; n <= 3000; ++n) {
        text += QStringLiteral("%1\r\n00:%2:%3,%4 --> 00:%2:%3,%5\r\n")
                    .arg(n)
                    .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(n % 60, 2, 10, QLatin1Char('0'))
                    .arg(n % 1000, 3, 10, QLatin1Char('0'))
                    .arg((n * 7) % 1000, 3, 10, QLatin1Char('0'));
        text += (n % 3) ? QStringLiteral("我的朋友马上回到那个地方了。\r\n")
                        : QStringLiteral("What happened?\r\nFine.\r\n");
        // The text row has already ended in CR LF, so this one makes the empty row that closes the
        // block.
        text += QStringLiteral("\r\n");
    }
    const LineList lines = scan(text);
    EXPECT_EQ(lines.size(), 3000);
    EXPECT_TRUE(sameLines(lines, referenceParseSRT(text)));
}

} // namespace

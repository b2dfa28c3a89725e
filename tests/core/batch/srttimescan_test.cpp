/*
 * Holds SrtTimeScan::startTimes to the results of a regular expression, which serves as the
 * reference. Both sides are turned into lists of start times with their positions and compared,
 * first on written edge cases and then on 50000 texts from a random generator. A change to what
 * counts as a time line has to be made in both the scanner and the expression.
 */
#include "batch/srttimescan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

// What the scanner stands for.
QStringList engineStarts(const QString &text)
{
    // Static, so the pattern is compiled once and not in each of the many rounds. The Unicode
    // option lets \d and \s match full-width digits and ideographic spaces.
    static const QRegularExpression pattern(
        QStringLiteral(R"((\d+:\d+:\d+,\d+)\s*-->\s*(\d+:\d+:\d+,\d+)\s*)"),
        QRegularExpression::UseUnicodePropertiesOption);
    QStringList starts;
    // Matching resumes after the whole previous match, so in "0:0:1,5 --> 0:0:2,5 --> 0:0:3,5" the
    // second time is used up as an end and only "0:0:1,5@0" is listed.
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        starts.append(match.captured(1) + u'@' + QString::number(match.capturedStart(1)));
    return starts;
}

QStringList scannerStarts(const QString &text)
{
    QStringList starts;
    // The subtraction needs views that point into the buffer of text itself. It gives an index in
    // UTF-16 units, the same unit as capturedStart().
    for (const QStringView start : SrtTimeScan::startTimes(text))
        starts.append(start.toString() + u'@' + QString::number(start.data() - text.data()));
    return starts;
}

} // namespace

TEST(SrtTimeScan, FindsWhatTheExpressionFindsInWrittenCases)
{
    // The ideographic-space case is split into two literals because a hex escape would otherwise
    // take in the 1 that follows it.
    const char *const cases[] = {
        "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000-->00:00:04,000  \r\n",
        "00:00:01.000 --> 00:00:02,000", // full stop: no match
        "0:0:1,5 --> 0:0:2,5 --> 0:0:3,5",
        "1:2:3,4 -->x 5:6:7,8 --> 9:9:9,9",
        "1:2:3,4 ---> 5:6:7,8",
        "１２:００:０１,０００ --> 00:00:02,000",            // full-width digits count
        "\xF0\x9D\x9F\x8E:0:0,0 --> 0:0:0,\xF0\x9D\x9F\x8F", // digits outside the BMP
        "12:34:56,789\xE3\x80\x80-->\xE3\x80\x80"
        "1:2:3,4", // ideographic spaces
        ":1:2,3 --> 4:5:6,7",
        "9 1:2:3,4 --> 5:6:7,8",
        "",
    };
    for (const char *text : cases) {
        const QString subject = QString::fromUtf8(text);
        EXPECT_EQ(scannerStarts(subject), engineStarts(subject)) << text;
    }
}

// Random text made of near-times: time lines with pieces missing, doubled or
// replaced, between bits of other text.
class NearTimeText
{
public:
    // Joins one to four pieces, each a time line with a chance of two in three.
    QString next()
    {
        QString text;
        for (int i = pick(1, 4); i > 0; --i)
            text += pick(0, 2) == 0 ? noise() : timeLine();
        return text;
    }

private:
    // The fixed seed makes a failure repeatable with the same build.
    std::mt19937 m_random{20240611};

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    QString oneOf(const QStringList &choices)
    {
        return choices.at(pick(0, int(choices.size()) - 1));
    }

    QString digits()
    {
        QString run;
        // One run in ten is empty, which leaves a time without one of its numbers.
        for (int i = pick(0, 9) == 0 ? 0 : pick(1, 3); i > 0; --i)
            run += oneOf({u"0"_qs, u"1"_qs, u"9"_qs, u"0"_qs, u"5"_qs, u"１"_qs, u"\U0001D7CE"_qs});
        return run;
    }

    QString separator(const QString &wanted)
    {
        // About one separator in twelve is drawn at random, and the draw may still give the wanted
        // one.
        return pick(0, 11) == 0 ? oneOf({u":"_qs, u","_qs, u"."_qs, u""_qs, u"::"_qs}) : wanted;
    }

    QString time()
    {
        return digits() + separator(u":"_qs) + digits() + separator(u":"_qs) + digits() +
               separator(u","_qs) + digits();
    }

    QString space()
    {
        return oneOf({u""_qs, u" "_qs, u" "_qs, u"\t"_qs, u"\u3000"_qs, u"\r\n"_qs, u"  "_qs});
    }

    QString timeLine()
    {
        const QString arrow =
            pick(0, 3) > 0 ? u"-->"_qs : oneOf({u"->"_qs, u"--->"_qs, u"-- >"_qs});
        return time() + space() + arrow + space() + time() + space();
    }

    QString noise()
    {
        return oneOf({u"a"_qs, u"中"_qs, u"\r\n"_qs, u"12"_qs, u"-"_qs, u">"_qs, u":"_qs});
    }
};

TEST(SrtTimeScan, FindsWhatTheExpressionFindsInGeneratedText)
{
    NearTimeText generator;
    int roundsWithMatches = 0;
    for (int round = 0; round < 50000; ++round) {
        const QString text = generator.next();
        const QStringList expected = engineStarts(text);
        ASSERT_EQ(scannerStarts(text), expected) << text.toStdString();
        roundsWithMatches += expected.isEmpty() ? 0 : 1;
    }
    // Two empty lists are equal as well, so without this floor a generator that never made a valid
    // line would pass.
    EXPECT_GT(roundsWithMatches, 10000); // the generator does reach the interesting cases
}

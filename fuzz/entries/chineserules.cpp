// The Chinese text rules over any line text: punctuation, row breaking and the
// bilingual split keep every override block as it was, and the split puts back
// exactly what it took apart.
#include "fuzzentries.h"
#include "fuzzinput.h"

#include "chinese/bilingualtext.h"
#include "chinese/chinesepunctuation.h"
#include "chinese/rowbreaker.h"

#include <QStringList>

namespace {

// The closed override blocks of |text|, in order.
QStringList blocksOf(const QString &text)
{
    QStringList blocks;
    for (qsizetype at = text.indexOf(u'{'); at >= 0; at = text.indexOf(u'{', at + 1)) {
        const qsizetype close = text.indexOf(u'}', at + 1);
        if (close < 0)
            break;
        blocks.append(text.mid(at, close - at + 1));
        at = close;
    }
    return blocks;
}

// |text| without row breaks and blanks: what breaking rows must leave alone.
QString withoutBreaks(QString text)
{
    text.remove(QStringLiteral("\\N"));
    text.remove(u'\r');
    text.remove(u'\n');
    text.remove(u' ');
    text.remove(u'\t');
    text.remove(QChar(0x3000));
    return text;
}

} // namespace

namespace FuzzEntries {

void chineseRules(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QString text = input.text(0);
    const qint64 choice = input.number(1, 0);

    PunctuationSettings settings;
    settings.latinSpacing = PunctuationSettings::LatinSpacing(choice % 3);
    settings.quoteStyle = PunctuationSettings::QuoteStyle((choice / 3) % 3);
    const QString corrected = ChinesePunctuation::corrected(text, settings);
    FUZZ_CHECK(blocksOf(corrected) == blocksOf(text));

    const RowBreaker breaker(double(1 + choice % 40));
    const QString broken = breaker.broken(text);
    FUZZ_CHECK(blocksOf(broken) == blocksOf(text));
    FUZZ_CHECK(withoutBreaks(broken) == withoutBreaks(text));

    const BilingualText::Split split = BilingualText::split(text);
    if (split.verdict == BilingualText::Verdict::Split)
        FUZZ_CHECK(BilingualText::joined(split.tracks) == text);
    else
        FUZZ_CHECK(split.tracks.main == text);
}

} // namespace FuzzEntries

// The Chinese text rules over every line of a 100,000-line file.
#include "benchdata.h"

#include "chinese/chineseconverter.h"
#include "chinese/chinesepunctuation.h"
#include "chinese/textchange.h"
#include "formats/subtitlefile.h"

#include <benchmark/benchmark.h>

namespace {

LineList parsedLines(const QString &fileName)
{
    SubtitleData data;
    SubtitleFile::read(benchDataBytes(fileName), *subtitleFormatOfName(fileName), data);
    return data.array;
}

// Every rule on, 中西文空格 added and 「」 quotes: each rule reads every line.
void BM_PunctuationPass100k(benchmark::State &state)
{
    const LineList lines = parsedLines(QStringLiteral("subs_100000.ass"));
    PunctuationSettings settings;
    settings.latinSpacing = PunctuationSettings::LatinSpacing::Add;
    settings.quoteStyle = PunctuationSettings::QuoteStyle::Corner;
    size_t changed = 0;
    for (auto _ : state) {
        const std::vector<TextChange> changes = changedTexts(lines, {}, [&](const QString &text) {
            return ChinesePunctuation::corrected(text, settings);
        });
        changed = changes.size();
    }
    state.counters["changed"] = double(changed);
}
BENCHMARK(BM_PunctuationPass100k)->Unit(benchmark::kMillisecond);

// Simplified to Taiwan traditional with Taiwan phrases, the longest chain: every
// line of the file is Chinese and changes.
void BM_ChineseConversion100k(benchmark::State &state)
{
    const LineList lines = parsedLines(QStringLiteral("subs_100000.ass"));
    const ChineseConverter converter(ChineseConverter::Configuration::S2TWP);
    size_t changed = 0;
    for (auto _ : state)
        changed = converter.changes(lines, {}).size();
    state.counters["changed"] = double(changed);
}
BENCHMARK(BM_ChineseConversion100k)->Unit(benchmark::kMillisecond);

} // namespace

// The Chinese text rules over every line of a 100,000-line file.
#include "benchdata.h"
#include "formats/openedsubtitle.h"

#include "chinese/bilingualsteps.h"
#include "chinese/chineseconverter.h"
#include "chinese/chinesepunctuation.h"
#include "chinese/textchange.h"
#include "document/subtitledocument.h"
#include "formats/subtitlefile.h"

#include <benchmark/benchmark.h>

namespace {

LineList parsedLines(const QString &fileName)
{
    return readSubtitleBytes(benchDataBytes(fileName), subtitleFormatOfName(fileName)).data.array;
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

// Each line's text stacked as a bilingual pair, Chinese rows above English ones.
LineList stackedLines(const LineList &lines)
{
    LineList stacked = lines;
    for (SubtitleModel &line : stacked)
        line.setSubtitleString(line.SubtitleString() +
                               QStringLiteral("\r\nWe have no other choice."));
    return stacked;
}

// 拆分双语 of every line: what can be split, found and taken apart.
void BM_BilingualSplitPlan100k(benchmark::State &state)
{
    const LineList lines = stackedLines(parsedLines(QStringLiteral("subs_100000.srt")));
    size_t split = 0;
    for (auto _ : state)
        split = BilingualText::planSplit(lines, {}).splitRows.size();
    state.counters["split"] = double(split);
}
BENCHMARK(BM_BilingualSplitPlan100k)->Unit(benchmark::kMillisecond);

// The same, then made in a document as one undo step.
void BM_BilingualSplitDocument100k(benchmark::State &state)
{
    const LineList lines = stackedLines(parsedLines(QStringLiteral("subs_100000.srt")));
    for (auto _ : state) {
        state.PauseTiming();
        SubtitleDocument document;
        SubtitleData data;
        data.array = lines;
        data.array.detach();
        document.replaceContents(std::move(data), DocumentFile());
        state.ResumeTiming();
        BilingualSteps::split(document, BilingualText::planSplit(document.array(), {}),
                              QStringLiteral("英文"), BilingualSteps::Unclear::Leave);
    }
}
BENCHMARK(BM_BilingualSplitDocument100k)->Unit(benchmark::kMillisecond);

} // namespace

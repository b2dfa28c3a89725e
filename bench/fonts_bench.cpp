// The fonts a script uses, with Debian's fonts (fonts-noto-cjk, fonts-wqy-microhei,
// fonts-dejavu-core). Targets: `cueline fonts check` of a 5,000-line script with six
// fonts under 1 s (listing the installed fonts included); a subset of Noto Sans CJK SC
// to 3,000 distinct characters under 2 s and 200 MB peak. The counters give the
// subset's size against the full face's and the process's peak memory. Embedding the
// subsets of that script into its [Fonts] section and saving it is timed too.

#include "files/regularfile.h"
#include "fonts/fontcatalog.h"
#include "fonts/fontcheck.h"
#include "fonts/fontembedding.h"
#include "fonts/fontsubset.h"
#include "formats/subtitlefile.h"
#include "model/subtitledata.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const QString notoRegular =
    QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
constexpr int notoSansSc = 2;

// The |n|th of 3,000 distinct common CJK ideographs.
char32_t ideograph(int n)
{
    return char32_t(0x4E00 + (n * 7) % 3000 * 6);
}

QString fiveThousandLineScript()
{
    QString script = QStringLiteral(
        "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
        "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
        "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,文泉驿微米黑,36,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
        "100,100,0,0,1,2,0,2,10,10,10,1\n"
        "Style: Noto,Noto Sans CJK SC,36,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,"
        "100,100,0,0,1,2,0,2,10,10,10,1\n\n[Events]\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");
    static const QStringList overrides = {
        QString(), QStringLiteral("{\\b1}"), QStringLiteral("{\\fn@Noto Sans CJK SC}"),
        QStringLiteral("{\\fnDejaVu Sans}Latin "), QStringLiteral("{\\fnDejaVu Sans Bold}Bold ")};
    for (int line = 0; line < 5000; ++line) {
        QString text = overrides.at(line % overrides.size());
        for (int i = 0; i < 12; ++i) {
            const char32_t c = ideograph(line * 12 + i);
            text += QString::fromUcs4(&c, 1);
        }
        script += QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,%1,,0,0,0,,%2\n")
                      .arg(line % 2 ? u"Noto" : u"Default", text);
    }
    return script;
}

void setPeakMemory(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void FontsCheck5000Lines(benchmark::State &state)
{
    SubtitleData data;
    SubtitleFile::parse(fiveThousandLineScript(), SubtitleFormat::Ass, data);
    for (auto _ : state) {
        const FontCatalog catalog;
        FontCheck check = FontChecks::check(data, catalog);
        FontChecks::inspectFaces(check, catalog);
        benchmark::DoNotOptimize(check);
        state.counters["fonts"] = double(check.fonts.size());
    }
}
BENCHMARK(FontsCheck5000Lines)->Unit(benchmark::kMillisecond);

void SubsetNotoSansCjkSc3000(benchmark::State &state)
{
    if (!QFile::exists(notoRegular)) {
        state.SkipWithError("fonts-noto-cjk is not installed");
        return;
    }
    QSet<char32_t> characters;
    for (int n = 0; n < 3000; ++n)
        characters.insert(ideograph(n));
    QString error;
    for (auto _ : state) {
        const std::optional<QByteArray> font = RegularFile::read(notoRegular, &error);
        const std::optional<QByteArray> subset =
            FontSubset::subset(*font, notoSansSc, characters, &error);
        if (!subset) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.counters["characters"] = double(characters.size());
        state.counters["subset_KB"] = double(subset->size()) / 1024.0;
        state.counters["face_KB"] = double(FontSubset::faceSize(*font, notoSansSc)) / 1024.0;
        state.counters["subset_share"] =
            double(subset->size()) / double(FontSubset::faceSize(*font, notoSansSc));
    }
    setPeakMemory(state);
}
BENCHMARK(SubsetNotoSansCjkSc3000)->Unit(benchmark::kMillisecond);

// 子集化并嵌入 and 保存 of the 5,000-line script: every used face subset, encoded into
// [Fonts] and the script written.
void EmbedAndSave5000Lines(benchmark::State &state)
{
    SubtitleData data;
    SubtitleFile::parse(fiveThousandLineScript(), SubtitleFormat::Ass, data);
    const FontCatalog catalog;
    const FontCheck check = FontChecks::check(data, catalog);
    for (auto _ : state) {
        const FontEmbed embed = FontEmbedding::embedUsedFonts(data, check, catalog, false, false);
        if (!embed.report.ok()) {
            state.SkipWithError(embed.report.error.toStdString().c_str());
            return;
        }
        SubtitleData saved = data;
        saved.keptSections = embed.sections;
        const EncodedText text =
            SubtitleFile::write(saved, SubtitleFormat::Ass, OutputEncoding::Utf8);
        benchmark::DoNotOptimize(text.bytes.size());
        state.counters["fonts"] = double(embed.attachedNames.size());
        state.counters["script_KB"] = double(text.bytes.size()) / 1024.0;
    }
    setPeakMemory(state);
}
BENCHMARK(EmbedAndSave5000Lines)->Unit(benchmark::kMillisecond);

} // namespace

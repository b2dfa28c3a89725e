// Every file of the shared corpus of real subtitle files, and of the project's own
// fixtures: read as the editor reads it, written as ASS and as SRT, read again.

#include "formats/assformat.h"
#include "formats/openedsubtitle.h"
#include "formats/srtformat.h"
#include "formats/srttags.h"
#include "formats/subtitlefile.h"
#include "model/timecode.h"

#include "srtreference.h"
#include "support/testenvironment.h"

#include <gtest/gtest.h>

namespace {

SubtitleData readFile(const QString &path)
{
    return readSubtitleFile(path).data;
}

SubtitleData reread(const SubtitleData &data, SubtitleFormat format)
{
    const EncodedText encoded = SubtitleFile::write(data, format, OutputEncoding::Utf8);
    EXPECT_TRUE(encoded.ok) << encoded.error.toStdString();
    return readSubtitleBytes(encoded.bytes, format).data;
}

// Times in hundredths, as ASS holds them.
qint64 hundredths(const QString &time)
{
    return TimeCode::convertStringTosmTime(time) / 10;
}

// Line breaks as the ASS round trip gives them: every break, and "\N", one CR LF.
// (Both readers trim their texts, so no blank is left at either end to lose.)
QString assBreaks(const QString &text)
{
    QString out = AssFormat::getFormatAssSub(text);
    out.replace(QStringLiteral("\\N"), QStringLiteral("\r\n"));
    return out;
}

class Corpus : public testing::TestWithParam<QString>
{
};

TEST_P(Corpus, assRoundTripKeepsTheLines)
{
    const SubtitleData data = readFile(GetParam());
    const SubtitleData read = reread(data, SubtitleFormat::Ass);
    EXPECT_EQ(read.arraStyle, data.arraStyle);
    ASSERT_EQ(read.array.size(), data.array.size());
    for (qsizetype i = 0; i < data.array.size(); ++i) {
        const SubtitleModel &before = data.array[i];
        const SubtitleModel &after = read.array[i];
        EXPECT_EQ(hundredths(after.FromTime()), hundredths(before.FromTime())) << i;
        EXPECT_EQ(hundredths(after.ToTime()), hundredths(before.ToTime())) << i;
        EXPECT_EQ(after.StyleName(), before.StyleName()) << i;
        EXPECT_EQ(after.CurrentScroll(), before.CurrentScroll()) << i;
        // An SRT file's tags come back as the override blocks they were written as.
        const QString written = data.textMarkup == TextMarkup::Srt
                                    ? SrtTags::toOverrideBlocks(before.SubtitleString())
                                    : before.SubtitleString();
        EXPECT_EQ(after.SubtitleString(), assBreaks(written)) << i;
    }
    // What the reader made of an ASS file it writes again letter for letter.
    const SubtitleData again = reread(read, SubtitleFormat::Ass);
    EXPECT_EQ(again.array, read.array);
    EXPECT_EQ(again.scriptInfo, read.scriptInfo);
}

// An SRT text holds a line as read back only if it cannot end the block early or
// be trimmed: no blank row inside, no blanks at the ends, not empty unless last.
bool srtCanHold(const SubtitleModel &line, bool last)
{
    const QString &text = line.SubtitleString();
    if (text.isEmpty())
        return last;
    QString written = text;
    written.replace(QStringLiteral("\n\n"), QStringLiteral("\r\n\r\n"));
    return text.trimmed() == text && !written.contains(QStringLiteral("\r\n\r\n"));
}

TEST_P(Corpus, srtRoundTripKeepsTheLines)
{
    SubtitleData data = readFile(GetParam());
    data.arraStyle.clear();
    // SRT has no comments: the writer leaves comment lines out.
    data.array.removeIf([](const SubtitleModel &line) { return line.isComment(); });
    const QString written = SrtFormat::write(data.array);
    const SubtitleData read = reread(data, SubtitleFormat::Srt);
    // The scanner reads what was written exactly as the SRT block expression does ...
    EXPECT_EQ(read.array, referenceParseSRT(written));

    // ... which is every line again when SRT can hold them all.
    bool holdable = true;
    for (qsizetype i = 0; i < data.array.size(); ++i)
        holdable = holdable && srtCanHold(data.array[i], i + 1 == data.array.size());
    if (!holdable)
        return;
    ASSERT_EQ(read.array.size(), data.array.size());
    for (qsizetype i = 0; i < data.array.size(); ++i) {
        EXPECT_EQ(read.array[i].FromTime(), data.array[i].FromTime()) << i;
        EXPECT_EQ(read.array[i].ToTime(), data.array[i].ToTime()) << i;
        EXPECT_EQ(read.array[i].SubtitleString(), data.array[i].SubtitleString()) << i;
        EXPECT_EQ(read.array[i].StyleName(), QStringLiteral("Default"));
    }
}

TEST(CorpusFiles, srtFilesAlwaysRoundTripAsSrt)
{
    int files = 0;
    for (const QString &path : subtitleTestFiles()) {
        if (!path.endsWith(u".srt", Qt::CaseInsensitive))
            continue;
        ++files;
        const SubtitleData data = readFile(path);
        const SubtitleData read = reread(data, SubtitleFormat::Srt);
        EXPECT_EQ(read.array, data.array) << qPrintable(path);
    }
    EXPECT_GE(files, hasCorpus() ? 30 : 10);
}

TEST(CorpusFiles, readAsPeersCount)
{
    SKIP_WITHOUT_CORPUS();
    // Line counts checked by hand; ffmpeg counts the same lines in these files.
    const std::pair<const char *, int> counts[] = {
        {"srt/fate_capability_tester_html_tags_utf8bom_crlf.srt", 37},
        {"srt/csf_zh_en_rm_s05e01_bilingual_ass_tags_nobom.srt", 548},
        {"srt/ums_en_italic_extra_blank_lines_utf8bom_crlf.srt", 44},
        {"ass/xyvsfilter_zh_air_fansub_14styles_karaoke_utf8bom_crlf.ass", 69},
        {"ass/libass_tests_aegisub_format_tests.ass", 41},      // 40 events and a Comment row
        {"ass/mobsub_nekomoe_15styles_comment_markers.ass", 7}, // 4 events, 3 Comment rows
        {"ass/csf_zh_en_rm_s05e10_two_digit_hours_nobom_noeol.ass", 449},
        {"ass/libass_tests_effect_banner_scroll_commas_crlf.ass", 12},
    };
    for (const auto &[file, lines] : counts)
        EXPECT_EQ(readFile(corpusPath(QString::fromLatin1(file))).array.size(), lines) << file;
}

std::string testName(const testing::TestParamInfo<QString> &info)
{
    QString name = info.param.section(u'/', -2);
    for (QChar &c : name) {
        if (!c.isLetterOrNumber())
            c = u'_';
    }
    return name.toStdString();
}

// A plain clone has no corpus and so no corpus cases; the project's own files are
// always there.
INSTANTIATE_TEST_SUITE_P(All, Corpus, testing::ValuesIn(corpusSubtitleFiles()), testName);
INSTANTIATE_TEST_SUITE_P(Fixtures, Corpus, testing::ValuesIn(fixtureSubtitleFiles()), testName);

} // namespace

/*
 * Tests how a typed name and the chosen filter give the path and format to save to, and how a
 * format is found from a file name or from the text itself.
 */
#include "formats/subtitleformat.h"

#include <gtest/gtest.h>

namespace {

struct SaveCase
{
    // typed and filter go in; path and format are what saveTargetFor must give. The names are
    // UTF-8, as one holds Chinese.
    const char *typed;
    SubtitleFormat filter;
    const char *path;
    SubtitleFormat format;
};

} // namespace

TEST(SaveTarget, TypedExtensionDecidesAndTheFilterOnlyAddsOne)
{
    // An ending other than a subtitle one is kept as part of the name: "/d/x.txt" with the SRT
    // filter becomes "/d/x.txt.srt".
    const SaveCase cases[] = {
        {"/d/x.ass", SubtitleFormat::Srt, "/d/x.ass", SubtitleFormat::Ass},
        {"/d/x.srt", SubtitleFormat::Ass, "/d/x.srt", SubtitleFormat::Srt},
        {"/d/X.SRT", SubtitleFormat::Ass, "/d/X.SRT", SubtitleFormat::Srt},
        {"/d/x", SubtitleFormat::Srt, "/d/x.srt", SubtitleFormat::Srt},
        {"/d/x", SubtitleFormat::Ass, "/d/x.ass", SubtitleFormat::Ass},
        {"/d/x.txt", SubtitleFormat::Srt, "/d/x.txt.srt", SubtitleFormat::Srt},
        {"/d/第1集.zh", SubtitleFormat::Ass, "/d/第1集.zh.ass", SubtitleFormat::Ass},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const SaveTarget target = saveTargetFor(QString::fromUtf8(c.typed), c.filter);
        EXPECT_EQ(target.path, QString::fromUtf8(c.path));
        EXPECT_EQ(target.format, c.format);
    }
}

TEST(SubtitleFormatOf, NameThenText)
{
    EXPECT_EQ(subtitleFormatOfName(u"a/b.SRT"), SubtitleFormat::Srt);
    EXPECT_EQ(subtitleFormatOfName(u"b.ssa"), SubtitleFormat::Ass);
    // Only the last extension counts, and a bare "srt" without a dot is no extension.
    EXPECT_EQ(subtitleFormatOfName(u"b.srt.txt"), std::nullopt);
    EXPECT_EQ(subtitleFormatOfName(u"srt"), std::nullopt);
    EXPECT_EQ(subtitleFormatOfText(u"1\r\n00:00:01,000 --> 00:00:02,000\r\nhi\r\n"),
              SubtitleFormat::Srt);
    // A leading byte-order mark must not hide the section header.
    EXPECT_EQ(subtitleFormatOfText(u"\ufeff[Script Info]\nTitle: x\n"), SubtitleFormat::Ass);
}

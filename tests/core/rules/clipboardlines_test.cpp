/*
 * Checks how lines leave for the clipboard as SRT cues or ASS event rows, and how pasted text
 * becomes lines again. The ASS rows are fed straight back into the parser, so writer and reader
 * are tested against each other as well as against fixed text. Parsing takes several layouts and
 * yields an empty list when it recognises nothing.
 */
#include "rules/clipboardlines.h"

#include "support/timedlines.h"

#include <gtest/gtest.h>

TEST(ClipboardLines, CopiesAsSrtCuesNumberedFromOne)
{
    // The second text has a row break inside it, which must stay a single CRLF, since a blank line
    // ends an SRT cue.
    LineList lines = timedLines({{u"00:00:01,000", u"00:00:02,000", u"一"},
                                 {u"00:00:03,000", u"00:00:04,000", u"二\r\n行"}});
    EXPECT_EQ(ClipboardLines::srtText(lines),
              u"1\r\n00:00:01,000 --> 00:00:02,000\r\n一\r\n\r\n"
              "2\r\n00:00:03,000 --> 00:00:04,000\r\n二\r\n行\r\n\r\n"_qs);
}

// ASS times carry hundredths, so 00:00:02,500 is written as 0:00:02.50 and reads back unchanged.
// The times here are multiples of 10 ms for that reason.
TEST(ClipboardLines, AssRowsReadBackWithTheirValues)
{
    LineList lines = timedLines({{u"00:00:01,000", u"00:00:02,500", u"a\r\nb"}});
    lines[0].setStyleName(u"Sign"_qs);
    lines[0].setActor(u"甲"_qs);
    lines[0].setComment(true);
    const QString rows = ClipboardLines::assEventRows(lines);
    // Checking the written prefix too catches an error that writer and parser share, which the
    // round trip alone would let through.
    EXPECT_TRUE(rows.startsWith(u"Comment: 0,0:00:01.00,0:00:02.50,Sign,甲,"));
    const LineList back = ClipboardLines::parse(rows);
    // Must stop the test on a wrong size, because the checks below index the first line.
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].StyleName(), u"Sign");
    EXPECT_EQ(back[0].actor(), u"甲");
    EXPECT_TRUE(back[0].isComment());
    EXPECT_EQ(back[0].SubtitleString(), u"a\r\nb");
    EXPECT_EQ(back[0].ToTime(), u"00:00:02,500");
}

struct PasteCase
{
    // Also becomes part of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char *name;
    const char16_t *text;
    QStringList texts;
    friend std::ostream &operator<<(std::ostream &out, const PasteCase &c) { return out << c.name; }
};

class ParsePasted : public testing::TestWithParam<PasteCase>
{
};

TEST_P(ParsePasted, ReadsTheLines)
{
    QStringList texts;
    for (const SubtitleModel &line : ClipboardLines::parse(QString::fromUtf16(GetParam().text)))
        texts.append(line.SubtitleString());
    EXPECT_EQ(texts, GetParam().texts);
}

// Event rows are accepted with or without the script headings and with leading spaces, and \N in
// them turns into a CRLF. A Comment row counts as a line just as a Dialogue row does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePasted,
    testing::Values(
        PasteCase{
            "SrtCues",
            u"1\n00:00:01,000 --> 00:00:02,000\none\n\n2\n00:00:03,000 --> 00:00:04,000\ntwo\n",
            {u"one"_qs, u"two"_qs}},
        PasteCase{"DialogueRowsWithoutHeading",
                  u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,one\\Nrow\n"
                  "Comment: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,two",
                  {u"one\r\nrow"_qs, u"two"_qs}},
        PasteCase{"AWholeScript",
                  u"[Script Info]\nTitle: x\n\n[Events]\nFormat: Layer, Start, End, Style, Name, "
                  "MarginL, MarginR, MarginV, Effect, Text\n"
                  "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,one",
                  {u"one"_qs}},
        PasteCase{"IndentedRows",
                  u"  Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,one",
                  {u"one"_qs}},
        PasteCase{"PlainText", u"just some words", {}}, PasteCase{"Empty", u"", {}}),
    [](const auto &info) { return std::string(info.param.name); });

/*
 * Checks that converting Chinese text changes the words of a subtitle line and leaves its markup
 * alone. One sentence goes through each configuration listed below; the other tests use S2TWP,
 * which replaces whole words and so shows which parts were reached. They go from a single text to
 * a list of lines and then to one track of a bilingual list, where the result holds a row and its
 * new text for the rows that change.
 */
#include "chinese/chineseconverter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Configuration = ChineseConverter::Configuration;

struct ConversionCase
{
    Configuration configuration;
    QString input;
    QString output;
    // GoogleTest prints the parameter through this operator, so a failure names the configuration
    // instead of dumping the bytes of the struct.
    friend std::ostream &operator<<(std::ostream &out, const ConversionCase &c)
    {
        return out << ChineseConverter::nameOf(c.configuration).toStdString();
    }
};

class Conversion : public testing::TestWithParam<ConversionCase>
{
};

// Each configuration with its phrases, a block naming a font and a style that
// must not change, and a drawing.
TEST_P(Conversion, ConvertsPhrasesAndKeepsBlocks)
{
    const ConversionCase &c = GetParam();
    const ChineseConverter converter(c.configuration);
    // Both names are in simplified characters, so a conversion from simplified that reached into
    // the block would change 软 or 简 and fail.
    const QString kept = u"{\\fn微软雅黑\\r简体样式}"_qs;
    const QString drawing = u"{\\p1}m 0 0 l 1 1{\\p0}"_qs;
    EXPECT_EQ(converter.converted(kept + c.input + drawing), kept + c.output + drawing);
}

// S2T and S2TW differ here in one character, 裏 against 裡, while S2TWP also swaps words: 软件 becomes
// 軟體, not 軟件. 很干 must give 乾 and 头发 must give 髮.
INSTANTIATE_TEST_SUITE_P(
    Configurations, Conversion,
    testing::Values(ConversionCase{Configuration::S2T, u"软件和内存里的鼠标，头发很干"_qs,
                                   u"軟件和內存裏的鼠標，頭髮很乾"_qs},
                    ConversionCase{Configuration::T2S, u"軟件和內存裡的鼠標，頭髮很乾"_qs,
                                   u"软件和内存里的鼠标，头发很干"_qs},
                    ConversionCase{Configuration::S2TW, u"软件和内存里的鼠标，头发很干"_qs,
                                   u"軟件和內存裡的鼠標，頭髮很乾"_qs},
                    ConversionCase{Configuration::S2TWP, u"软件和内存里的鼠标，头发很干"_qs,
                                   u"軟體和記憶體裡的滑鼠，頭髮很乾"_qs},
                    ConversionCase{Configuration::TW2SP, u"軟體和記憶體裡的滑鼠，頭髮很乾"_qs,
                                   u"软件和内存里的鼠标，头发很干"_qs},
                    ConversionCase{Configuration::S2HK, u"软件和内存里的鼠标，头发很干"_qs,
                                   u"軟件和內存裏的鼠標，頭髮很乾"_qs},
                    ConversionCase{Configuration::HK2S, u"軟件和內存裏的鼠標，頭髮很乾"_qs,
                                   u"软件和内存里的鼠标，头发很干"_qs}));

TEST(ChineseConverterTest, RowBreaksAndSrtTagsStay)
{
    const ChineseConverter converter(Configuration::S2TWP);
    EXPECT_EQ(converter.converted(u"<font face=\"黑体\">软件</font>\\N内存\r\n鼠标"_qs),
              u"<font face=\"黑体\">軟體</font>\\N記憶體\r\n滑鼠"_qs);
    const QString english = u"Hello, world"_qs;
    // Comparing the pointers asks for more than equal text: a line with nothing to convert must
    // come back sharing the input's buffer, without a new string.
    EXPECT_EQ(converter.converted(english).constData(), english.constData());
}

TEST(ChineseConverterTest, ChangesOfManyLinesAreThoseOfEachLine)
{
    LineList lines;
    const QString texts[] = {u"软件"_qs,         u"Hello"_qs, u"{\\i1}内存{\\i0}和鼠标"_qs,
                             u"注释里的软件"_qs, u"軟體"_qs,  u"头发\\N很干"_qs};
    for (const QString &text : texts) {
        SubtitleModel line;
        line.setSubtitleString(text);
        line.setStyleName(u"简体"_qs);
        lines.append(line);
    }
    // The text of this row would convert; only the comment flag keeps it out of the changes.
    lines[3].setComment(true);
    const ChineseConverter converter(Configuration::S2TWP);
    // An empty list of rows stands for all the lines.
    const std::vector<TextChange> all = converter.changes(lines, {});
    EXPECT_EQ(all,
              (std::vector<TextChange>{
                  {0, u"軟體"_qs}, {2, u"{\\i1}記憶體{\\i0}和滑鼠"_qs}, {5, u"頭髮\\N很乾"_qs}}))
        << "comment rows, English and what is converted already are left";
    for (const TextChange &change : all)
        EXPECT_EQ(change.text, converter.converted(lines.at(change.row).SubtitleString()));
    // Of the two rows asked for, row 1 is English and yields nothing, so row 5 is left.
    EXPECT_EQ(converter.changes(lines, {5, 1}), (std::vector<TextChange>{{5, u"頭髮\\N很乾"_qs}}));
}

} // namespace

namespace {

TEST(ChineseConverterTest, OneTrackAlone)
{
    LineList lines;
    const auto add = [&](const QString &text, const QString &style) {
        SubtitleModel line;
        line.setSubtitleString(text);
        line.setStyleName(style);
        lines.append(line);
    };
    add(u"软件\r\n{\\r日文}ソフトウェア软件"_qs, u"中文"_qs); // a reset line: two tracks
    add(u"内存"_qs, u"中文"_qs);                              // a main text
    add(u"鼠标"_qs, u"日文"_qs);                              // a second text
    const ChineseConverter converter(Configuration::S2TWP);
    // The name passed is the style of the second track. In row 0 only the part before {\r日文}
    // converts, and row 2 is left because its whole style is 日文.
    EXPECT_EQ(
        converter.changesInTrack(lines, {}, BilingualText::Track::Main, u"日文"_qs),
        (std::vector<TextChange>{{0, u"軟體\r\n{\\r日文}ソフトウェア软件"_qs}, {1, u"記憶體"_qs}}));
    // The same lines the other way round: row 0 keeps 软件 before the reset and converts the one
    // after it, and row 1 is left.
    EXPECT_EQ(
        converter.changesInTrack(lines, {}, BilingualText::Track::Second, u"日文"_qs),
        (std::vector<TextChange>{{0, u"软件\r\n{\\r日文}ソフトウェア軟體"_qs}, {2, u"滑鼠"_qs}}));
}

} // namespace

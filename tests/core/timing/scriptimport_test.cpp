/*
 * Turns plain script text into subtitle lines that still need timing: rows are trimmed, blank rows
 * are dropped, and both \r\n and \n end a row.
 */
#include "timing/scriptimport.h"

#include <gtest/gtest.h>

TEST(ScriptImport, eachRowIsAnUntimedLine)
{
    const LineList lines =
        ScriptImport::untimedLines(u"  第一句\r\n\r\nSecond line\n\t第三句 \n"_qs, u"Default"_qs);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].SubtitleString(), u"第一句"_qs);
    EXPECT_EQ(lines[1].SubtitleString(), u"Second line"_qs);
    EXPECT_EQ(lines[2].SubtitleString(), u"第三句"_qs);
    for (const SubtitleModel &line : lines) {
        // Zero for both start and end is the state of a new line that isUntimed() has to
        // recognise.
        EXPECT_EQ(line.FromTime(), u"00:00:00,000"_qs);
        EXPECT_EQ(line.ToTime(), u"00:00:00,000"_qs);
        EXPECT_EQ(line.StyleName(), u"Default"_qs);
        EXPECT_TRUE(ScriptImport::isUntimed(line));
    }
}

TEST(ScriptImport, blankTextGivesNoLines)
{
    EXPECT_TRUE(ScriptImport::untimedLines(u"\n \n\t\n"_qs, u"Default"_qs).isEmpty());
}

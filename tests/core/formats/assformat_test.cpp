/*
 * Checks how ASS text becomes a SubtitleData and how one is written back as ASS text. Reading is
 * tried row by row, for dialogue, style and header rows, with what is kept, trimmed or skipped; it
 * appends to the given data and sets only the header fields it finds. Writing is compared with
 * exact rows ended by CR LF, then read back to see that the script comes back equal. The last test
 * holds the line break conversion against a plain character loop.
 */
#include "formats/assformat.h"

#include <gtest/gtest.h>

namespace {

// Reads into fresh data, so what comes back is the defaults plus the text. Tests that need earlier
// content, or the list of skipped rows, call parseASS themselves.
SubtitleData parse(QStringView text)
{
    SubtitleData data;
    AssFormat::parseASS(text, data);
    return data;
}

// --- Dialogue rows --------------------------------------------------------------

struct DialogueCase
{
    const char *name;
    const char16_t *row;
    const char16_t *from; // nullptr: the row is skipped
    const char16_t *to;
    const char16_t *style;
    const char16_t *effect;
    const char16_t *text;
};

class AssDialogue : public testing::TestWithParam<DialogueCase>
{
};

// One row is the whole input, with no section header before it, and it is still taken as a
// dialogue. A null from means that the row must add no line, and the other expectations are then
// unused.
TEST_P(AssDialogue, readsTheRow)
{
    const DialogueCase &c = GetParam();
    const SubtitleData data = parse(c.row);
    if (!c.from) {
        EXPECT_TRUE(data.array.isEmpty());
        return;
    }
    ASSERT_EQ(data.array.size(), 1);
    const SubtitleModel &line = data.array.first();
    // Times come out as HH:MM:SS,mmm. Fraction digits are filled with zeros on the right, so .5
    // gives 500, .25 gives 250 and .505 stays 505, but four digits make the row skipped. A
    // negative time becomes zero, and 100 hours is held at 99:59:59,999.
    EXPECT_EQ(line.FromTime(), QString::fromUtf16(c.from));
    EXPECT_EQ(line.ToTime(), QString::fromUtf16(c.to));
    // Stars are taken out wherever they stand, and blanks are kept: " *De*fault " gives " Default
    // ".
    EXPECT_EQ(line.StyleName(), QString::fromUtf16(c.style));
    EXPECT_EQ(line.CurrentScroll(), QString::fromUtf16(c.effect));
    // The text is all that follows the ninth comma, so Hello, world keeps its own comma. It is
    // trimmed before \N becomes CR LF, so a \N at the end survives as a break; \n in lower case
    // stays as it is.
    EXPECT_EQ(line.SubtitleString(), QString::fromUtf16(c.text));
}

// A row needs ten fields: one that ends right after the ninth comma is read with empty text, and
// one with nine fields is skipped. In prefixInAnyCase the second Dialogue: lands in the layer
// field, which does not stop the row from being read.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssDialogue,
    testing::Values(
        DialogueCase{
            "partExample",
            u"Dialogue: 0,0:00:01.50,0:00:03.00,*Default,,0000,0000,0000,,Hello, world\\Nagain",
            u"00:00:01,500", u"00:00:03,000", u"Default", u"", u"Hello, world\r\nagain"},
        DialogueCase{"scrollEffect",
                     u"Dialogue: 0,0:00:01.50,0:00:03.00,*Default,,0000,0000,0000,Scroll "
                     u"up;20;80;10,Hello, world\\Nagain",
                     u"00:00:01,500", u"00:00:03,000", u"Default", u"Scroll up;20;80;10",
                     u"Hello, world\r\nagain"},
        DialogueCase{"twoDigitHours", u"Dialogue: 0,10:00:00.00,00:00:03.14,zh,,0,0,0,,x",
                     u"10:00:00,000", u"00:00:03,140", u"zh", u"", u"x"},
        DialogueCase{"oneFractionDigit", u"Dialogue: 0,0:00:01.5,0:00:02.25,S,,0,0,0,,x",
                     u"00:00:01,500", u"00:00:02,250", u"S", u"", u"x"},
        DialogueCase{"threeFractionDigits", u"Dialogue: 0,0:00:01.505,0:00:02.999,S,,0,0,0,,x",
                     u"00:00:01,505", u"00:00:02,999", u"S", u"", u"x"},
        DialogueCase{"noFraction", u"Dialogue: 0,0:00:01,0:01:02,S,,0,0,0,,x", u"00:00:01,000",
                     u"00:01:02,000", u"S", u"", u"x"},
        DialogueCase{"blanksAroundTimes", u"Dialogue: 0, 0:00:01.50 ,\t0:00:02.00,S,,0,0,0,,x",
                     u"00:00:01,500", u"00:00:02,000", u"S", u"", u"x"},
        DialogueCase{"styleKeepsBlanksLosesStars",
                     u"Dialogue: 0,0:00:01.00,0:00:02.00, *De*fault ,,0,0,0,,x", u"00:00:01,000",
                     u"00:00:02,000", u" Default ", u"", u"x"},
        DialogueCase{"textTrimmedThenBreaks",
                     u"Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,  a\\N\\nb\\N  ",
                     u"00:00:01,000", u"00:00:02,000", u"S", u"", u"a\r\n\\nb\r\n"},
        DialogueCase{"exactlyTenFieldsEmptyText", u"Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,",
                     u"00:00:01,000", u"00:00:02,000", u"S", u"", u""},
        // Begins with the prefix in some case and holds it exactly: the rest after
        // the first nine characters is the row.
        DialogueCase{"prefixInAnyCase",
                     u"  dialogue: Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,x", u"00:00:01,000",
                     u"00:00:02,000", u"S", u"", u"x"},
        DialogueCase{"prefixCaseButHoldsExactPrefix",
                     u"DIALOGUE: 0,0:00:01.00,0:00:02.00,S,,0,0,0,Dialogue:,x", u"00:00:01,000",
                     u"00:00:02,000", u"S", u"Dialogue:", u"x"},
        DialogueCase{"lowerCaseOnlyIsNotADialogue",
                     u"dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,x", nullptr, nullptr, nullptr,
                     nullptr, nullptr},
        DialogueCase{"nineFieldsSkipped",
                     u"Dialogue: 0,0:00:01.00,0:00:02.00,Default ,Olly,x,y,z,w", nullptr, nullptr,
                     nullptr, nullptr, nullptr},
        DialogueCase{"notATimeSkipped", u"Dialogue: 0,Invalid,0:00:01.23,Default,Olly,0,0,0,,x",
                     nullptr, nullptr, nullptr, nullptr, nullptr},
        DialogueCase{"emptyTimeSkipped", u"Dialogue: 0,          ,0:00:10.90,Default,Olly,0,0,0,,x",
                     nullptr, nullptr, nullptr, nullptr, nullptr},
        DialogueCase{"negativeTimeIsZero", u"Dialogue: 0,-0:00:06.84,0:00:02.85,Default,,0,0,0,,x",
                     u"00:00:00,000", u"00:00:02,850", u"Default", u"", u"x"},
        DialogueCase{"colonBeforeHundredths", u"Dialogue: 0,0:00:04:56,0:00:08:90,D,,0,0,0,,x",
                     u"00:00:04,560", u"00:00:08,900", u"D", u"", u"x"},
        DialogueCase{"threeHourDigitsAreTheLatestTime",
                     u"Dialogue: 0,100:00:00.00,0:00:08.90,D,,0,0,0,,x", u"99:59:59,999",
                     u"00:00:08,900", u"D", u"", u"x"},
        DialogueCase{"fourFractionDigitsSkipped",
                     u"Dialogue: 0,0:00:01.5000,0:00:08.90,D,,0,0,0,,x", nullptr, nullptr, nullptr,
                     nullptr, nullptr}),
    [](const testing::TestParamInfo<DialogueCase> &info) { return std::string(info.param.name); });

TEST(AssReading, skippedDialogueRowsAreCounted)
{
    SubtitleData data;
    QList<qsizetype> skipped;
    // The rows end in CR LF, LF and a lone CR, and each of these counts as one row end. Row 1 is
    // [Events], so the bad time is on row 3 and the short row on row 4: the numbers start at 1 and
    // count every row, not just dialogues.
    AssFormat::parseASS(u"[Events]\r\n"
                        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\r\n"
                        "Dialogue: 0,1:xx:00.00,0:00:02.00,Default,,0,0,0,,b\n"
                        "Dialogue: too,few,fields\r"
                        "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,c\r\n",
                        data, &skipped);
    EXPECT_EQ(data.array.size(), 2); // the Comment row is a comment line
    EXPECT_EQ(skipped, (QList<qsizetype>{3, 4}));
}

TEST(AssReading, dialogueIndexCountsReadRowsOnly)
{
    // The third row has seven fields and is skipped without leaving a gap, so b comes at index 2,
    // right after the comment line. The rows above [Events] are read as well.
    const SubtitleData data = parse(u"Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,a\n"
                                    u"Comment: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,c\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0\n"
                                    u"[Events]\n"
                                    u"Dialogue: 0,0:00:03.00,0:00:04.00,S,,0,0,0,,b\n");
    ASSERT_EQ(data.array.size(), 3);
    EXPECT_TRUE(data.array[1].isComment());
    EXPECT_EQ(data.array[2].SubtitleString(), QStringLiteral("b"));
}

TEST(AssReading, emptyStyleAndEffectAreTextsNotNoValue)
{
    // The first style is empty in the row, the second only after its star is taken out; both must
    // give a text that is empty but not null.
    const SubtitleData data = parse(u"Dialogue: 0,0:00:01.00,0:00:02.00,,,0,0,0,,a\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,*,,0,0,0,,b\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,S*,,0,0,0,E,c\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,S*,,0,0,0,,d\r\n");
    ASSERT_EQ(data.array.size(), 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(data.array[i].StyleName().isNull()) << i;
        EXPECT_TRUE(data.array[i].StyleName().isEmpty()) << i;
        EXPECT_FALSE(data.array[i].CurrentScroll().isNull()) << i;
    }
    EXPECT_EQ(data.array[2].StyleName(), QStringLiteral("S"));
    EXPECT_EQ(data.array[3].StyleName(), QStringLiteral("S"));
    EXPECT_EQ(data.array[2].CurrentScroll(), QStringLiteral("E"));
    // Qt takes null and empty strings as equal, so this shows only that the effect is empty.
    // Telling the two apart needs isNull, as in the loop above.
    EXPECT_EQ(data.array[3].CurrentScroll(), QStringLiteral(""));
}

TEST(AssReading, repeatedStylesShareOneString)
{
    const SubtitleData data = parse(u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,b\r\n");
    ASSERT_EQ(data.array.size(), 2);
    // Equal addresses show that both lines share one buffer; comparing the texts would pass for
    // two copies too.
    EXPECT_EQ(data.array[0].StyleName().constData(), data.array[1].StyleName().constData());
    EXPECT_FALSE(data.array[0].CurrentScroll().isNull());
}

// --- Style rows -----------------------------------------------------------------

struct StyleCase
{
    const char *name;
    const char16_t *row;
    const char16_t *key; // nullptr: no style
    const char16_t *value;
};

class AssStyle : public testing::TestWithParam<StyleCase>
{
};

TEST_P(AssStyle, readsTheRow)
{
    const SubtitleData data = parse(GetParam().row);
    if (!GetParam().key) {
        EXPECT_TRUE(data.arraStyle.isEmpty());
        return;
    }
    ASSERT_EQ(data.arraStyle.size(), 1);
    // Stars go from the key, then blanks at its front; a blank before the comma stays, so "* Big "
    // gives "Big ".
    EXPECT_EQ(data.arraStyle[0].key, QString::fromUtf16(GetParam().key));
    EXPECT_EQ(data.arraStyle[0].value, QString::fromUtf16(GetParam().value));
}

// The key ends at the first comma, and the value starts with that comma. A value needs three
// characters: ,ab is read and ,a is not. WrapStyle holds Style: but does not begin with it, so it
// gives no style, and only the first colon ends the prefix, so ED: Latin stays a whole name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssStyle,
    testing::Values(
        StyleCase{"default", u"Style: Default,Arial,20,&H00FFFFFF", u"Default",
                  u",Arial,20,&H00FFFFFF"},
        StyleCase{"cutByPosition", u"Style: 1,Arial,1,&H00FFFFFF", u"1", u",Arial,1,&H00FFFFFF"},
        StyleCase{"threeCharacterValue", u"Style: X,ab", u"X", u",ab"},
        StyleCase{"twoCharacterValue", u"Style: X,a", nullptr, nullptr},
        StyleCase{"noComma", u"Style: Default", nullptr, nullptr},
        StyleCase{"starsRemovedFromKey", u"  Style:  *Big*,Arial,20  ", u"Big", u",Arial,20"},
        StyleCase{"blanksAfterStarsRemovedFromKey", u"Style: * Big ,Arial,20", u"Big ",
                  u",Arial,20"},
        StyleCase{"wrapStyleIsNoStyle", u"WrapStyle: 0,1,2", nullptr, nullptr},
        StyleCase{"nameWithColon", u"Style: ED: Latin,Arial,20", u"ED: Latin", u",Arial,20"}),
    [](const testing::TestParamInfo<StyleCase> &info) { return std::string(info.param.name); });

// --- Header values --------------------------------------------------------------

QString rows(int emptyRowsBefore, const QString &row, const QString &lineEnd)
{
    // The rows in front are comments, not empty, and each counts as a row: the given row is number
    // emptyRowsBefore + 1.
    QString text;
    for (int i = 0; i < emptyRowsBefore; ++i)
        text += QStringLiteral("; comment") + lineEnd;
    return text + row + lineEnd;
}

TEST(AssHeader, titleOnTheThirdRowIsRead)
{
    // There is no [Script Info] row here, so a key counts before any section has begun.
    EXPECT_EQ(parse(rows(2, QStringLiteral("Title: My Show"), QStringLiteral("\n")))
                  .scriptInfo.scriptInfoTitle,
              QStringLiteral("My Show"));
}

TEST(AssHeader, titleOnTheTwentyFifthRowIsNotRead)
{
    // The default title is an empty text, not a missing value, so it equals QString() when no
    // title was read.
    EXPECT_EQ(parse(rows(24, QStringLiteral("Title: My Show"), QStringLiteral("\n")))
                  .scriptInfo.scriptInfoTitle,
              QString());
}

TEST(AssHeader, twentiethLineCountsCrLfAsOneBreak)
{
    // Nineteen rows put the title on row 20, the last that is looked at; twenty put it on row 21.
    // If CR and LF counted apart, the title would already be past row 20 in the first check.
    EXPECT_EQ(parse(rows(19, QStringLiteral("Title: Yes"), QStringLiteral("\r\n")))
                  .scriptInfo.scriptInfoTitle,
              QStringLiteral("Yes"));
    EXPECT_EQ(parse(rows(20, QStringLiteral("Title: No"), QStringLiteral("\r\n")))
                  .scriptInfo.scriptInfoTitle,
              QString());
}

TEST(AssHeader, keysNeedExactCase)
{
    EXPECT_EQ(parse(u"title: My Show\n").scriptInfo.scriptInfoTitle, QString());
}

TEST(AssHeader, rowHoldingKeyWithoutBeginningWithItLeavesTheField)
{
    SubtitleData data;
    data.scriptInfo.scriptInfoTitle = QStringLiteral("Before");
    AssFormat::parseASS(u"; Title: x\n", data);
    EXPECT_EQ(data.scriptInfo.scriptInfoTitle, QStringLiteral("Before"));
}

struct HeaderKeyCase
{
    const char *name;
    const char16_t *rows; // after "[Script Info]", "Title: Show" and "PlayResX: 1920"
    const char16_t *title;
    const char16_t *playResX;
};

class AssHeaderKeys : public testing::TestWithParam<HeaderKeyCase>
{
};

// Only a [Script Info] row that begins with a key sets its value; a later row that
// merely holds one, among the first twenty, leaves the value as it was.
TEST_P(AssHeaderKeys, countOnlyAtTheStartOfScriptInfoRows)
{
    const HeaderKeyCase &c = GetParam();
    // The case's rows begin on row 4, so they all lie within the first twenty, and it is their
    // section or their beginning that decides, not their distance from the top.
    const SubtitleData data =
        parse(u"[Script Info]\nTitle: Show\nPlayResX: 1920\n"_qs + QString::fromUtf16(c.rows));
    EXPECT_EQ(data.scriptInfo.scriptInfoTitle, QString::fromUtf16(c.title));
    EXPECT_EQ(data.scriptInfo.scriptInfoX, QString::fromUtf16(c.playResX));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssHeaderKeys,
    testing::Values(
        HeaderKeyCase{"dialogueText",
                      u"[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,Episode Title: The "
                      u"Return\nDialogue: 0,0:00:03.00,0:00:04.00,D,,0,0,0,,PlayResX: 640\n",
                      u"Show", u"1920"},
        HeaderKeyCase{"commentRow", u"; Title: notes, PlayResX: 640\n", u"Show", u"1920"},
        HeaderKeyCase{"otherKeyHoldingOne", u"Update Details: Title: new\n", u"Show", u"1920"},
        HeaderKeyCase{"rowOfAnotherSection", u"[V4+ Styles]\nTitle: styles\n", u"Show", u"1920"},
        HeaderKeyCase{"keptSection", u"[Aegisub Project Garbage]\nPlayResX: 640\n", u"Show",
                      u"1920"},
        HeaderKeyCase{"laterScriptInfoRow", u"PlayResX: 640\n", u"Show", u"640"},
        HeaderKeyCase{"secondScriptInfoSection", u"[Events]\n[Script Info]\nTitle: Again\n",
                      u"Again", u"1920"}),
    [](const testing::TestParamInfo<HeaderKeyCase> &info) { return std::string(info.param.name); });

TEST(AssHeader, valueTrimmedAndKeyInAnyCaseAtTheStart)
{
    // The row may begin with the key in any case, as long as Title: in its exact case is found
    // somewhere in it. The six characters TITLE: are cut off and the rest trimmed, so the exact
    // Title: becomes part of the value. The wide space U+3000 inside is kept.
    EXPECT_EQ(parse(u"  TITLE:Title:\u3000x y \n").scriptInfo.scriptInfoTitle,
              QStringLiteral("Title:\u3000x y"));
}

TEST(AssHeader, lastRowWinsAndUnsetFieldsStay)
{
    SubtitleData data;
    data.scriptInfo.scriptInfoCollisions = std::nullopt;
    AssFormat::parseASS(u"PlayResX: 1\nPlayResX: 2\n", data);
    EXPECT_EQ(data.scriptInfo.scriptInfoX, QStringLiteral("2"));
    EXPECT_EQ(data.scriptInfo.scriptInfoCollisions, std::nullopt);
}

TEST(AssReading, appendsWithoutClearing)
{
    SubtitleData data;
    data.arraStyle.append(StyleEntry{QStringLiteral("Old"), QStringLiteral(",x,y")});
    // The last row has no line break after it and is still read. The second call adds its line to
    // the first one's.
    AssFormat::parseASS(u"Style: New,a,b\nDialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,a", data);
    AssFormat::parseASS(u"Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,b", data);
    ASSERT_EQ(data.arraStyle.size(), 2);
    EXPECT_EQ(data.arraStyle[1].key, QStringLiteral("New"));
    ASSERT_EQ(data.array.size(), 2);
}

// --- Writing --------------------------------------------------------------------

SubtitleModel newLine()
{
    SubtitleModel line;
    line.setFromTime(QStringLiteral("00:00:00,000"));
    line.setToTime(QStringLiteral("00:00:05,000"));
    line.setSubtitleString(QStringLiteral(""));
    line.setStyleName(QStringLiteral("Default"));
    line.setCurrentScroll(QStringLiteral(""));
    return line;
}

const QString styleFormat = QStringLiteral(
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
    "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
    "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n");

TEST(AssWriting, newDocumentRowByRow)
{
    SubtitleData data;
    data.arraStyle.append(StyleEntry{QStringLiteral("Default"), builtInDefaultStyleValue()});
    data.array.append(newLine());
    // The style value brings its own first comma, so the name and value are simply joined. Times
    // lose the leading hour zero and the last digit, 00:00:05,000 becoming 0:00:05.00, margins are
    // written as 0000, and a blank row stands between sections.
    const QString expected =
        QStringLiteral(
            "[Script Info]\r\n; Quorvane 2012 with Miravel\r\nTitle: \r\nOriginal Script: \r\n"
            "Original Translation: \r\nOriginal Timing: \r\nOriginal Editing: \r\n"
            "Script Updated By: \r\nUpdate Details: \r\nScriptType: v4.00+\r\n"
            "Collisions: Normal\r\nPlayResX: \r\nPlayResY: \r\nTimer: 100.0000\r\n"
            "Synch Point: \r\nWrapStyle: 0\r\nScaledBorderAndShadow: no\r\n\r\n[V4+ Styles]\r\n") +
        styleFormat + QStringLiteral("Style: Default") + builtInDefaultStyleValue() +
        QStringLiteral("\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, "
                       "MarginR, MarginV, Effect, Text\r\n"
                       "Dialogue: 0,0:00:00.00,0:00:05.00,Default,,0000,0000,0000,,\r\n");
    EXPECT_EQ(AssFormat::write(data), expected);
}

TEST(AssWriting, fieldsWithoutValueGetTheDefaults)
{
    SubtitleData data;
    for (const ScriptInfo::Key &key : ScriptInfo::keys())
        data.scriptInfo.*key.field = std::nullopt;
    const QString text = AssFormat::write(data);
    // Each text includes its CR LF, so a row written without a value must really end there. The
    // last one asks for the blank row that closes the section too.
    for (const char *row :
         {"Title: Miravel\r\n", "Original Script: \r\n", "Original Translation: \r\n",
          "Original Timing: \r\n", "Original Editing: Miravel\r\n",
          "Script Updated By: Miravel\r\n", "Update Details: \r\n", "Collisions: Normal\r\n",
          "PlayResX: \r\n", "PlayResY: \r\n", "Synch Point: \r\n", "WrapStyle: 0\r\n",
          "ScaledBorderAndShadow: no\r\n\r\n"})
        EXPECT_TRUE(text.contains(QLatin1StringView(row))) << row;
}

TEST(AssWriting, emptyTextsDifferByField)
{
    SubtitleData data;
    // An empty text is not a missing value: Collisions is written empty here, though without a
    // value it is Normal. WrapStyle gives 0 in both cases.
    data.scriptInfo.scriptInfoCollisions = QStringLiteral("");
    data.scriptInfo.scriptInfoWrap = QStringLiteral("");
    data.scriptInfo.scriptInfoShaow = QStringLiteral("yes");
    data.scriptInfo.scriptInfoTitle = QStringLiteral("Show");
    const QString text = AssFormat::write(data);
    EXPECT_TRUE(text.contains(u"\r\nCollisions: \r\n"));
    EXPECT_TRUE(text.contains(u"\r\nWrapStyle: 0\r\n"));
    EXPECT_TRUE(text.contains(u"\r\nScaledBorderAndShadow: yes\r\n\r\n"));
    EXPECT_TRUE(text.contains(u"\r\nTitle: Show\r\n"));
}

// A comma would end the style column early and shift the rest of the row.
TEST(AssWriting, styleNameCommaBecomesSemicolonEffectUnchanged)
{
    SubtitleData data;
    SubtitleModel line = newLine();
    line.setStyleName(QStringLiteral("A,B"));
    line.setCurrentScroll(QStringLiteral("Banner;5"));
    data.array.append(line);
    EXPECT_TRUE(AssFormat::write(data).endsWith(
        u"Dialogue: 0,0:00:00.00,0:00:05.00,A;B,,0000,0000,0000,Banner;5,\r\n"));
}

struct BreakCase
{
    const char *name;
    const char16_t *text;
    const char16_t *ass;
};

class AssLineBreaks : public testing::TestWithParam<BreakCase>
{
};

TEST_P(AssLineBreaks, becomeBackslashN)
{
    EXPECT_EQ(AssFormat::getFormatAssSub(GetParam().text), QString::fromUtf16(GetParam().ass));
}

// Only CR followed by LF counts as one break; in the other order they are two. Vertical tab, form
// feed, U+0085, U+2028 and U+2029 each give a \N of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssLineBreaks,
    testing::Values(BreakCase{"crLfIsOne", u"a\r\nb", u"a\\Nb"}, BreakCase{"lf", u"a\nb", u"a\\Nb"},
                    BreakCase{"crAlone", u"a\rb", u"a\\Nb"},
                    BreakCase{"lfCr", u"a\n\rb", u"a\\N\\Nb"},
                    BreakCase{"others", u"a\u000B\u000C\u0085\u2028\u2029b", u"a\\N\\N\\N\\N\\Nb"},
                    BreakCase{"tagsKept", u"{\\i1}a{\\i0}\r\n", u"{\\i1}a{\\i0}\\N"},
                    BreakCase{"empty", u"", u""}),
    [](const testing::TestParamInfo<BreakCase> &info) { return std::string(info.param.name); });

struct TimeCase
{
    const char *name;
    const char16_t *timeCode;
    const char16_t *ass;
};

class AssTimes : public testing::TestWithParam<TimeCase>
{
};

TEST_P(AssTimes, slicedFromTheTimeCode)
{
    EXPECT_EQ(AssFormat::assTimeFromTimeCode(GetParam().timeCode),
              QString::fromUtf16(GetParam().ass));
}

// ASS times have hundredths, and the third digit is dropped: 509 gives .50, and 23:59:59,999 does
// not roll over to the next day. The hour has one digit below ten. In 1:2:3,4 the 4 counts as four
// milliseconds, not four tenths, so it gives .00.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssTimes,
    testing::Values(TimeCase{"partExample", u"01:02:03,456", u"1:02:03.45"},
                    TimeCase{"fullStop", u"01:02:03.456", u"1:02:03.45"},
                    TimeCase{"truncatedNotRounded", u"00:00:01,509", u"0:00:01.50"},
                    TimeCase{"lastBeforeTen", u"09:59:59,999", u"9:59:59.99"},
                    TimeCase{"tenHours", u"10:00:00,000", u"10:00:00.00"},
                    TimeCase{"twentyThree", u"23:59:59,999", u"23:59:59.99"},
                    TimeCase{"shortTimeNormalised", u"1:2:3,4", u"1:02:03.00"},
                    TimeCase{"noValue", u"", u"0:00:00.00"}),
    [](const testing::TestParamInfo<TimeCase> &info) { return std::string(info.param.name); });

TEST(AssWriting, scriptReadsBackWhole)
{
    SubtitleData data;
    int n = 0;
    // Each field gets a text of its own, so two swapped keys would show.
    for (const ScriptInfo::Key &key : ScriptInfo::keys())
        data.scriptInfo.*key.field = QStringLiteral("value %1").arg(++n);
    data.arraStyle.append(StyleEntry{QStringLiteral("Default"), builtInDefaultStyleValue()});
    data.arraStyle.append(StyleEntry{QStringLiteral("Two"), QStringLiteral(",Arial,20")});
    SubtitleModel line = newLine();
    // The milliseconds end in 0 because the script holds hundredths; 135 would come back as 130.
    line.setFromTime(QStringLiteral("10:11:12,130"));
    // The break is CR LF, the form that reading gives for \N; a lone LF would not come back the
    // same. The comma is kept, as the text is the last field.
    line.setSubtitleString(QStringLiteral("{\\an8}one\r\ntwo, three"));
    line.setCurrentScroll(QStringLiteral("Scroll up;1;2;3"));
    line.setStyleName(QStringLiteral("Two"));
    data.array.append(line);
    data.array.append(newLine());

    // The last header key is written on row 17, within the twenty rows in which reading looks for
    // keys.
    const SubtitleData read = parse(AssFormat::write(data));
    EXPECT_EQ(read.scriptInfo, data.scriptInfo);
    EXPECT_EQ(read.arraStyle, data.arraStyle);
    EXPECT_EQ(read.array, data.array);
}

TEST(AssWriting, piecesMakeTheWhole)
{
    SubtitleData data;
    data.array = {newLine(), newLine(), newLine()};
    QString pieces;
    AssFormat::appendHeader(pieces, data);
    // The end index is not included: 0 to 2 writes two lines and 2 to 3 the third. Each call adds
    // to the same string, so the header has to go first.
    AssFormat::appendDialogues(pieces, data.array, 0, 2);
    AssFormat::appendDialogues(pieces, data.array, 2, 3);
    EXPECT_EQ(pieces, AssFormat::write(data));
}

} // namespace

namespace {

// The vectorised copy of getFormatAssSub against its rule written plainly,
// with every kind of break at every position around its eight-character steps.
QString plainFormatAssSub(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The pair is tested before the single breaks, or CR LF would give two \N. The size check
        // lets a CR at the very end fall through and count as a lone break, and the extra ++i
        // steps over the LF.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += QStringLiteral("\\N");
            ++i;
        } else if (c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 ||
                   c == 0x2028 || c == 0x2029) {
            out += QStringLiteral("\\N");
        } else {
            out += QChar(c);
        }
    }
    return out;
}

TEST(AssLineBreaks, everyPositionAndKind)
{
    const QString breaks[] = {
        QStringLiteral("\r\n"), QStringLiteral("\n"),   QStringLiteral("\r"),
        QStringLiteral("\v"),   QStringLiteral("\f"),   QString(QChar(0x85)),
        QString(QChar(0x2028)), QString(QChar(0x2029)), QStringLiteral("\r\r\n\n")};
    for (const QString &lineBreak : breaks) {
        for (int size = 0; size < 40; ++size) {
            for (int at = 0; at <= size; ++at) {
                QString text;
                // Every third character is U+000E or U+2027, right next to the breaks U+000D and
                // U+2028, so a range check that is one too wide would replace them. The rest are
                // letters.
                for (int i = 0; i < size; ++i)
                    text += QChar(i % 3 ? u'a' + i % 26 : (i % 2 ? 0x2027 : 0x0E));
                text.insert(at, lineBreak);
                // Longer texts get a second break, which can fall inside the first: with size 22
                // and at 10, a CR LF put into a CR LF gives CR, CR LF, LF.
                if (size > 20)
                    text.insert(size / 2, lineBreak);
                ASSERT_EQ(AssFormat::getFormatAssSub(text), plainFormatAssSub(text))
                    << size << " " << at;
            }
        }
    }
    // 33 is four steps of eight and one left over, and every character grows to two.
    const QString onlyBreaks = QStringLiteral("\n").repeated(33);
    EXPECT_EQ(AssFormat::getFormatAssSub(onlyBreaks), QStringLiteral("\\N").repeated(33));
}

} // namespace

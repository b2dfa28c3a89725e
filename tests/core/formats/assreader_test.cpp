/*
 * Checks what the ASS reader stores for dialogue, comment, style and header rows: events in array,
 * styles in arraStyle, header values in scriptInfo. Most tests pass a short script to parse(),
 * which reads it into fresh data, and compare the stored values. Row details are listed in case
 * tables, each feeding one TEST_P; for dialogue and style rows a null marker pointer means that
 * nothing may be stored. Tests that need values set beforehand, the list of skipped rows or two
 * reads into one object call parseASS directly. The tests share no state, so they can run in any
 * order.
 */
#include "formats/assformat.h"

#include <gtest/gtest.h>

namespace {

// The result has to own its strings. Some callers pass a temporary, for example the joined string
// in countOnlyAtTheStartOfScriptInfoRows, which is gone before the fields are compared.
SubtitleData parse(QStringView text)
{
    SubtitleData data;
    AssFormat::parseASS(text, data);
    return data;
}

// --- Dialogue rows --------------------------------------------------------------

struct DialogueCase
{
    // Becomes the last part of the test's name through the lambda that closes the table, so it has
    // to be unique there and made of letters, digits and underscores.
    const char *name;
    // A script of this single row, with no [Events] heading or Format row above it; the reader
    // then takes the usual ten columns.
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

TEST_P(AssDialogue, readsTheRow)
{
    const DialogueCase &c = GetParam();
    const SubtitleData data = parse(c.row);
    if (!c.from) {
        EXPECT_TRUE(data.array.isEmpty());
        return;
    }
    // Stops here when the count is wrong, since first() must not be called on an empty list.
    ASSERT_EQ(data.array.size(), 1);
    const SubtitleModel &line = data.array.first();
    EXPECT_EQ(line.FromTime(), QString::fromUtf16(c.from));
    EXPECT_EQ(line.ToTime(), QString::fromUtf16(c.to));
    EXPECT_EQ(line.StyleName(), QString::fromUtf16(c.style));
    EXPECT_EQ(line.CurrentScroll(), QString::fromUtf16(c.effect));
    EXPECT_EQ(line.SubtitleString(), QString::fromUtf16(c.text));
}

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
    AssFormat::parseASS(u"[Events]\r\n"
                        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\r\n"
                        "Dialogue: 0,1:xx:00.00,0:00:02.00,Default,,0,0,0,,b\n"
                        "Dialogue: too,few,fields\r"
                        "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,c\r\n",
                        data, &skipped);
    EXPECT_EQ(data.array.size(), 2); // the Comment row is a comment line
    // Row numbers start at one and include the heading: [Events] is 1, the first dialogue 2, the
    // row with xx for minutes 3 and the one with three fields 4. CR LF, LF and a lone CR each
    // count as one line end.
    EXPECT_EQ(skipped, (QList<qsizetype>{3, 4}));
}

TEST(AssReading, dialogueIndexCountsReadRowsOnly)
{
    // The third row has seven fields and is skipped without leaving a gap, so b gets index 2,
    // right after the comment row at index 1. The [Events] heading in the middle does not start
    // the list anew.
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
    // Row 0 has no style at all, and row 1 has only a star, which leaves nothing once stars are
    // removed. Both have to give an empty string rather than a null one.
    const SubtitleData data = parse(u"Dialogue: 0,0:00:01.00,0:00:02.00,,,0,0,0,,a\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,*,,0,0,0,,b\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,S*,,0,0,0,E,c\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,S*,,0,0,0,,d\r\n");
    ASSERT_EQ(data.array.size(), 4);
    // isEmpty() is true for a null QString too, so isNull() is checked as well.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(data.array[i].StyleName().isNull()) << i;
        EXPECT_TRUE(data.array[i].StyleName().isEmpty()) << i;
        EXPECT_FALSE(data.array[i].CurrentScroll().isNull()) << i;
    }
    EXPECT_EQ(data.array[2].StyleName(), QStringLiteral("S"));
    EXPECT_EQ(data.array[3].StyleName(), QStringLiteral("S"));
    EXPECT_EQ(data.array[2].CurrentScroll(), QStringLiteral("E"));
    EXPECT_EQ(data.array[3].CurrentScroll(), QStringLiteral(""));
}

TEST(AssReading, repeatedStylesShareOneString)
{
    const SubtitleData data = parse(u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a\r\n"
                                    u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,b\r\n");
    ASSERT_EQ(data.array.size(), 2);
    // Compares the addresses of the character data, not the characters: equal texts in two buffers
    // would fail. Both rows have to hold implicitly shared copies of one string.
    EXPECT_EQ(data.array[0].StyleName().constData(), data.array[1].StyleName().constData());
    EXPECT_FALSE(data.array[0].CurrentScroll().isNull());
}

// --- Style rows -----------------------------------------------------------------

struct StyleCase
{
    const char *name;
    const char16_t *row;
    const char16_t *key; // nullptr: no style
    // Starts with the comma that ended the name, so key followed by value gives the row after its
    // prefix, less the removed stars and blanks.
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
    EXPECT_EQ(data.arraStyle[0].key, QString::fromUtf16(GetParam().key));
    EXPECT_EQ(data.arraStyle[0].value, QString::fromUtf16(GetParam().value));
}

// The key ends at the first comma. The value has to be at least three characters long, its comma
// included: "X,ab" gives ",ab" and is kept, "X,a" gives ",a" and is dropped. Stars go first and
// then leading blanks, so "* Big " becomes "Big " with its last blank. WrapStyle: holds the prefix
// but does not begin with it, and the colon in "ED: Latin" is part of the name.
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
    // Puts row at position emptyRowsBefore + 1, counted from one: a count of 2 makes it the third.
    // The rows before it are comment rows, not blank ones.
    QString text;
    for (int i = 0; i < emptyRowsBefore; ++i)
        text += QStringLiteral("; comment") + lineEnd;
    return text + row + lineEnd;
}

TEST(AssHeader, titleOnTheThirdRowIsRead)
{
    EXPECT_EQ(parse(rows(2, QStringLiteral("Title: My Show"), QStringLiteral("\n")))
                  .scriptInfo.scriptInfoTitle,
              QStringLiteral("My Show"));
}

TEST(AssHeader, titleOnTheTwentyFifthRowIsNotRead)
{
    // Without a [Script Info] heading only the first twenty rows are searched, so row 25 is too
    // late. Under that heading later rows can still fill a missing value, as a test in
    // assscript_test.cpp shows.
    EXPECT_EQ(parse(rows(24, QStringLiteral("Title: My Show"), QStringLiteral("\n")))
                  .scriptInfo.scriptInfoTitle,
              QString());
}

TEST(AssHeader, twentiethLineCountsCrLfAsOneBreak)
{
    EXPECT_EQ(parse(rows(19, QStringLiteral("Title: Yes"), QStringLiteral("\r\n")))
                  .scriptInfo.scriptInfoTitle,
              QStringLiteral("Yes"));
    EXPECT_EQ(parse(rows(20, QStringLiteral("Title: No"), QStringLiteral("\r\n")))
                  .scriptInfo.scriptInfoTitle,
              QString());
}

TEST(AssHeader, keysNeedExactCase)
{
    // The row has to hold the key in its exact case somewhere;
    // valueTrimmedAndKeyInAnyCaseAtTheStart has a row that begins with TITLE: and is read, as
    // Title: follows in it.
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
    const SubtitleData data =
        parse(u"[Script Info]\nTitle: Show\nPlayResX: 1920\n"_qs + QString::fromUtf16(c.rows));
    EXPECT_EQ(data.scriptInfo.scriptInfoTitle, QString::fromUtf16(c.title));
    EXPECT_EQ(data.scriptInfo.scriptInfoX, QString::fromUtf16(c.playResX));
}

// Only the last two cases change a value: a further row in the same section replaces it, and a
// second [Script Info] heading after [Events] returns to the header. A row that begins with a key
// in another section, such as Title: under [V4+ Styles], changes nothing.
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
    // The six characters of TITLE: are cut off and the rest is trimmed at its ends only, so the
    // second Title: and the wide blank inside stay.
    EXPECT_EQ(parse(u"  TITLE:Title:\u3000x y \n").scriptInfo.scriptInfoTitle,
              QStringLiteral("Title:\u3000x y"));
}

TEST(AssHeader, lastRowWinsAndUnsetFieldsStay)
{
    SubtitleData data;
    // A value that no row sets must stay unset rather than become an empty string, so it is
    // cleared here and compared with nullopt afterwards.
    data.scriptInfo.scriptInfoCollisions = std::nullopt;
    AssFormat::parseASS(u"PlayResX: 1\nPlayResX: 2\n", data);
    EXPECT_EQ(data.scriptInfo.scriptInfoX, QStringLiteral("2"));
    EXPECT_EQ(data.scriptInfo.scriptInfoCollisions, std::nullopt);
}

TEST(AssReading, appendsWithoutClearing)
{
    SubtitleData data;
    data.arraStyle.append(StyleEntry{QStringLiteral("Old"), QStringLiteral(",x,y")});
    AssFormat::parseASS(u"Style: New,a,b\nDialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,a", data);
    AssFormat::parseASS(u"Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,b", data);
    // Old from before the call and New from the first read; the second read has no style row and
    // removes neither.
    ASSERT_EQ(data.arraStyle.size(), 2);
    EXPECT_EQ(data.arraStyle[1].key, QStringLiteral("New"));
    ASSERT_EQ(data.array.size(), 2);
}

} // namespace

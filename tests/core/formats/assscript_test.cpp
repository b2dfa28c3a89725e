// What an ASS script holds beyond its lines' texts: comment rows, the event columns
// of any Format row, SSA v4 styles, header rows and sections the editor does not
// read; read, and written back.
#include "formats/assformat.h"
#include "formats/subtitlefile.h"

#include "support/testenvironment.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// This file has its own parse() and its own StyleCase, with other members than the one in
// assreader_test.cpp. Both have to stay in the unnamed namespace, or the two definitions would
// clash when the files are linked together.
SubtitleData parse(QStringView text)
{
    SubtitleData data;
    AssFormat::parseASS(text, data);
    return data;
}

// A line as one row: comment mark, layer, times, style, actor, margins, effect, text.
QString described(const SubtitleModel &line)
{
    // Joined with bars because effect and text may hold commas. An empty field shows as two bars
    // side by side, so S||0 means style S, no actor and left margin 0. Null and empty strings look
    // alike in this form.
    return QStringList{line.isComment() ? u"C"_qs : u"D"_qs,
                       QString::number(line.layer()),
                       line.FromTime(),
                       line.ToTime(),
                       line.StyleName(),
                       line.actor(),
                       QString::number(line.marginL()),
                       QString::number(line.marginR()),
                       QString::number(line.marginV()),
                       line.CurrentScroll(),
                       line.SubtitleString()}
        .join(u'|');
}

QStringList described(const LineList &lines)
{
    QStringList rows;
    for (const SubtitleModel &line : lines)
        rows.append(described(line));
    return rows;
}

QStringList described(const StyleList &styles)
{
    // The value begins with a comma, so key and value joined read like the row after its Style:
    // prefix.
    QStringList rows;
    for (const StyleEntry &style : styles)
        rows.append(style.key + style.value);
    return rows;
}

// The twenty-three columns in which styles are kept. Under this Format row a style stays as
// written, apart from stars in its name; under another one its values are moved into this order.
const QString standardStyleFormat =
    u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
    u"BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
    u"BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding"_qs;

// --- Event rows ---------------------------------------------------------------------

struct EventCase
{
    const char *name;
    QString script;
    QStringList lines; // as described()
};

// For the times it is the number of hours that counts, not its digits: 007 gives 07:00:00,000,
// while 100 and 1234 both give 99:59:59,999. A colon may stand before the fraction, so 0:00:08:9
// is 00:00:08,900, and a time that cannot be read, such as 0:00:0x.00, drops its row.
class AssEvents : public testing::TestWithParam<EventCase>
{
};

TEST_P(AssEvents, readAsTheirFormatSays)
{
    EXPECT_EQ(described(parse(GetParam().script).array), GetParam().lines);
}

// The latest Format row names the columns, ignoring case and blanks, with Name and Actor for the
// same one, and the last column takes the rest of the row. With Start, End, Text the row ending in
// x,y therefore has the text x,y; the row with a single field is dropped. Missing columns give
// layer 0, style Default and margins 0. Layer and margins use the integer at their start: 2a is 2,
// 7px is 7, +9 is 9, x is 0, and -5 becomes 0. The actor keeps its outer blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssEvents,
    testing::Values(
        EventCase{"commentRowsStayInPlace",
                  u"[Events]\n"
                  "Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,one\n"
                  "Comment: 0,0:00:02.00,0:00:03.00,S,,0,0,0,template,note, with comma\n"
                  "Dialogue: 0,0:00:03.00,0:00:04.00,S,,0,0,0,,two"_qs,
                  {u"D|0|00:00:01,000|00:00:02,000|S||0|0|0||one"_qs,
                   u"C|0|00:00:02,000|00:00:03,000|S||0|0|0|template|note, with comma"_qs,
                   u"D|0|00:00:03,000|00:00:04,000|S||0|0|0||two"_qs}},
        EventCase{"layerActorAndMargins",
                  u"Dialogue: 3,0:00:01.00,0:00:02.00,S, Ann Lee ,0012,-5,7px,fx,x"_qs,
                  {u"D|3|00:00:01,000|00:00:02,000|S| Ann Lee |12|0|7|fx|x"_qs}},
        EventCase{"leadingIntegersOnly",
                  u"Dialogue: 2a, 0:00:01.00,0:00:02.00,S,,x,+9,00040,,x"_qs,
                  {u"D|2|00:00:01,000|00:00:02,000|S||0|9|40||x"_qs}},
        EventCase{"otherColumnOrderWithActor",
                  u"[Events]\n"
                  "Format: Layer, Start, End, Style, Actor, Text\n"
                  "Dialogue: 1,0:00:01.00,0:00:02.00,S,Bo,a, b, c"_qs,
                  {u"D|1|00:00:01,000|00:00:02,000|S|Bo|0|0|0||a, b, c"_qs}},
        EventCase{"fewerColumnsTakeDefaults",
                  u"[Events]\n"
                  "Format: Start, End, Text\n"
                  "Dialogue: 0:00:01.00,0:00:02.00,x,y\n"
                  "Dialogue: 0:00:03.00"_qs,
                  {u"D|0|00:00:01,000|00:00:02,000|Default||0|0|0||x,y"_qs}},
        EventCase{"markedIsReadAndIgnoredBlanksAndCaseToo",
                  u"[Events]\n"
                  "Format: Marked, Start ,END, style, Name, Margin L, MarginR, MarginV, "
                  "Effect, Text\n"
                  "Dialogue: Marked=0,0:00:01.00,0:00:02.00,S,Al,1,2,3,,x"_qs,
                  {u"D|0|00:00:01,000|00:00:02,000|S|Al|1|2|3||x"_qs}},
        EventCase{"latestFormatCounts",
                  u"[Events]\n"
                  "Format: Start, End, Text\n"
                  "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
                  "Text\n"
                  "Dialogue: 4,0:00:01.00,0:00:02.00,S,,0,0,0,,x"_qs,
                  {u"D|4|00:00:01,000|00:00:02,000|S||0|0|0||x"_qs}},
        EventCase{"usualTimesWithOneOrTwoHourDigits",
                  u"Dialogue: 0,9:59:59.99,10:00:00.00,S,,0,0,0,,x\n"
                  "Dialogue: 0,0:00:0x.00,0:00:01.00,S,,0,0,0,,not a time\n"
                  "Dialogue: 0,00:00:01.5,0:00:01.05 ,S,,0,0,0,,y"_qs,
                  {u"D|0|09:59:59,990|10:00:00,000|S||0|0|0||x"_qs,
                   u"D|0|00:00:01,500|00:00:01,050|S||0|0|0||y"_qs}},
        EventCase{"colonBeforeHundredths",
                  u"Dialogue: 0,0:00:04:56,0:00:08:9,S,,0,0,0,,x"_qs,
                  {u"D|0|00:00:04,560|00:00:08,900|S||0|0|0||x"_qs}},
        EventCase{"negativeTimeIsZero",
                  u"Dialogue: 0,-0:00:06.84,0:00:02.85,S,,0,0,0,,x"_qs,
                  {u"D|0|00:00:00,000|00:00:02,850|S||0|0|0||x"_qs}},
        EventCase{"hundredHoursOrMoreIsTheLatestTime",
                  u"Dialogue: 0,100:00:00.00,1234:00:00.00,S,,0,0,0,,x"_qs,
                  {u"D|0|99:59:59,999|99:59:59,999|S||0|0|0||x"_qs}},
        EventCase{"leadingZeroHours",
                  u"Dialogue: 0,007:00:00.00,0:00:01.00,S,,0,0,0,,x"_qs,
                  {u"D|0|07:00:00,000|00:00:01,000|S||0|0|0||x"_qs}},
        EventCase{"rowsOfKeptSectionsAreNoEvents",
                  u"[Aegisub Project Garbage]\n"
                  "Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,x"_qs,
                  {}}),
    [](const testing::TestParamInfo<EventCase> &info) { return std::string(info.param.name); });

// --- Style rows ---------------------------------------------------------------------

struct StyleCase
{
    const char *name;
    QString script;
    QStringList styles; // name and value
};

class AssStyles : public testing::TestWithParam<StyleCase>
{
};

TEST_P(AssStyles, becomeStandardStyles)
{
    EXPECT_EQ(described(parse(GetParam().script).arraStyle), GetParam().styles);
}

// Rows under a different Format are rebuilt column by column with blanks trimmed. A missing column
// becomes 0, except Fontname, which is Arial, and ScaleX and ScaleY, which are 100. SSA v4 rows
// have eighteen columns and are read in that order even without a Format row: in ssaWithoutFormat
// the colour 255 lands in the OutlineColour place, alignment 6 becomes 8, and the 0 before the
// last value, AlphaLevel, is left out. The six columns from Underline to Angle are filled in with
// 0, 0, 100, 100, 0 and 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssStyles,
    testing::Values(
        StyleCase{"standardFormatStaysAsWritten",
                  u"[V4+ Styles]\n"_qs + standardStyleFormat +
                      u"\nStyle: *A, Arial ,20,&H1,&H2,&H3,&H4,0,0,0,0,100,100,0,0,1,2,2,2,10,10,"
                      "10,1"_qs,
                  {u"A, Arial ,20,&H1,&H2,&H3,&H4,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1"_qs}},
        StyleCase{"otherOrderRewrittenMissingAsPlayersTakeThem",
                  u"[V4+ Styles]\n"
                  "Format: Name, Fontsize, Alignment, Fontname\n"
                  "Style: A , 30 , 8 , Noto Sans"_qs,
                  {u"A,Noto Sans,30,0,0,0,0,0,0,0,0,100,100,0,0,0,0,0,8,0,0,0,0"_qs}},
        StyleCase{"blanksAfterStarsRemovedFromName",
                  u"[V4+ Styles]\nFormat: Name\nStyle:* Empty"_qs,
                  {u"Empty,Arial,0,0,0,0,0,0,0,0,0,100,100,0,0,0,0,0,0,0,0,0,0"_qs}},
        StyleCase{"missingFontnameIsArial",
                  u"[V4+ Styles]\nFormat: Name, Fontsize\nStyle: B,30"_qs,
                  {u"B,Arial,30,0,0,0,0,0,0,0,0,100,100,0,0,0,0,0,0,0,0,0,0"_qs}},
        StyleCase{"ssaWithoutFormat",
                  u"[V4 Styles]\n"
                  "Style: Default,Tahoma,24,16777215,65535,255,0,-1,0,1,2,3,6,30,30,10,0,134"_qs,
                  {u"Default,Tahoma,24,16777215,65535,255,0,-1,0,0,0,100,100,0,0,1,2,3,8,30,30,"
                   "10,134"_qs}},
        StyleCase{"ssaWithFormat",
                  u"[V4 Styles]\n"
                  "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                  "TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, Shadow, "
                  "Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding\n"
                  "Style: T,Arial,20,&H1,&H2,&H3,&H4,0,0,1,2,2,10,5,5,5,0,1"_qs,
                  {u"T,Arial,20,&H1,&H2,&H3,&H4,0,0,0,0,100,100,0,0,1,2,2,5,5,5,5,1"_qs}}),
    [](const testing::TestParamInfo<StyleCase> &info) { return std::string(info.param.name); });

TEST(AssStyles, legacyAlignmentsBecomeNumpadOnes)
{
    const QStringList legacy = {u"1"_qs, u"2"_qs, u"3"_qs,  u"5"_qs, u"6"_qs,
                                u"7"_qs, u"9"_qs, u"10"_qs, u"11"_qs};
    // Paired with legacy by index: 1 to 3 stay, 5 to 7 become 7 to 9, and 9 to 11 become 4 to 6.
    const QStringList numpad = {u"1"_qs, u"2"_qs, u"3"_qs, u"7"_qs, u"8"_qs,
                                u"9"_qs, u"4"_qs, u"5"_qs, u"6"_qs};
    for (qsizetype i = 0; i < legacy.size(); ++i) {
        const SubtitleData data =
            parse(u"[V4 Styles]\nFormat: Name, Alignment\nStyle: A,"_qs + legacy.at(i));
        ASSERT_EQ(data.arraStyle.size(), 1);
        // The value starts with a comma, so section 0 is empty and stands for the name, section 1
        // is Fontname, and section 18 is Alignment, the nineteenth column.
        EXPECT_EQ(data.arraStyle.first().value.section(u',', 18, 18), numpad.at(i))
            << legacy.at(i).toStdString();
    }
}

// --- Header rows and sections -------------------------------------------------------

TEST(AssHeader, valuesBeyondTheTwentiethRowFillWhatTheFirstRowsLack)
{
    QString script = u"[Script Info]\r\nPlayResY: 720\r\n"_qs;
    for (int i = 0; i < 25; ++i)
        script += u"; comment\r\n"_qs;
    // These rows start at row 28: two rows and 25 comments stand before them. Past row twenty the
    // first row with a key counts, so 1280 is kept over 640; among the first twenty it is the last
    // one, as lastRowWinsAndUnsetFieldsStay shows.
    script += u"Title: Late\r\nPlayResX: 1280\r\nPlayResX: 640\r\nPlayResY: 480\r\n"_qs;
    const SubtitleData data = parse(script);
    EXPECT_EQ(data.scriptInfo.scriptInfoTitle, u"Late"_qs);
    EXPECT_EQ(data.scriptInfo.scriptInfoX, u"1280"_qs); // the first row with its key
    EXPECT_EQ(data.scriptInfo.scriptInfoY, u"720"_qs);  // the first twenty rows hold it
    EXPECT_TRUE(data.scriptInfo.otherRows.isEmpty());
}

TEST(AssHeader, otherKeysAreKeptInOrder)
{
    const SubtitleData data = parse(u"[Script Info]\n"
                                    "; Script generated by some program\n"
                                    "ScriptType: v4.00+\n"
                                    "YCbCr Matrix:  TV.709 \n"
                                    "Timer: 100.0000\n"
                                    "LayoutResX: 1920\n"
                                    "Title: T\n"
                                    "Format: x\n"
                                    "Kerning: yes\n"
                                    "no colon here\n"
                                    "\n"
                                    "[Events]\n"
                                    "Layout: not a header row\n"_qs);
    // ScriptType, Timer, Title and Format rows are left out, as are the comment row, the row
    // without a colon and the Layout row, which belongs to [Events]. Values are trimmed, so TV.709
    // loses its blanks.
    const QList<ScriptInfoRow> expected = {{u"YCbCr Matrix"_qs, u"TV.709"_qs},
                                           {u"LayoutResX"_qs, u"1920"_qs},
                                           {u"Kerning"_qs, u"yes"_qs}};
    EXPECT_EQ(data.scriptInfo.otherRows, expected);
}

TEST(AssHeader, commentRowsFollowTheWritersOwnAndASecondSaveAddsNothing)
{
    const SubtitleData data = parse(u"[Script Info]\n"
                                    "; Script generated by FFmpeg/Lavc58.134.100\n"
                                    "Title: T\n"
                                    "  ; a note as it stands \n"
                                    "; Quorvane 2012 with Miravel\n"
                                    "; \n"
                                    "\n"
                                    "[Events]\n"
                                    "; not of the header\n"_qs);
    const QString written = AssFormat::write(data);
    // The writer's own comment row comes first, though the input has it between others, and is
    // written once. The rest follow in the order they were read, ahead of Title, with their
    // leading and trailing blanks.
    EXPECT_TRUE(written.startsWith(u"[Script Info]\r\n"
                                   "; Quorvane 2012 with Miravel\r\n"
                                   "; Script generated by FFmpeg/Lavc58.134.100\r\n"
                                   "  ; a note as it stands \r\n"
                                   "; \r\n"
                                   "Title: T\r\n"_qs))
        << written.toStdString();
    EXPECT_FALSE(written.contains(u"not of the header"_qs));
    // Reading the written text has to recognise the writer's own row; otherwise each save would
    // add one more copy.
    EXPECT_EQ(AssFormat::write(parse(written)), written);
}

// Read by three tests below. [EVENTS] directly after encoded rows and [Events] after empty rows
// look alike but are told apart, the number of empty rows after a section varies, and the last
// section holds a Dialogue row and an empty row inside. A change here also changes the counts
// those tests expect.
const QString sections = u"[Script Info]\r\n"
                         "Title: S\r\n"
                         "\r\n"
                         "[Fonts]\r\n"
                         "fontname: a_0.ttf\r\n"
                         "[]`!-M\r\n"
                         "[EVENTS]\r\n"
                         "\r\n"
                         "\r\n"
                         "[Events]\r\n"
                         "Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,x\r\n"
                         "[Graphics]\r\n"
                         "filename: a.png\r\n"
                         "  \r\n"
                         "[Aegisub Project Garbage]\r\n"
                         "Video File: a.mkv\r\n"
                         "\r\n"
                         "Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,kept as text\r\n"
                         "\r\n"_qs;

TEST(AssSections, otherSectionsAreKeptAsTheyStand)
{
    const SubtitleData data = parse(sections);
    ASSERT_EQ(data.keptSections.size(), 3);
    // In [Fonts] a row of the encoding is no heading, even in brackets.
    EXPECT_EQ(data.keptSections[0].rows,
              QStringList({u"[Fonts]"_qs, u"fontname: a_0.ttf"_qs, u"[]`!-M"_qs, u"[EVENTS]"_qs}));
    // The row of two blanks before the next heading does not belong to the section: blank rows at
    // a section's end are dropped.
    EXPECT_EQ(data.keptSections[1].rows, QStringList({u"[Graphics]"_qs, u"filename: a.png"_qs}));
    EXPECT_EQ(data.keptSections[2].name(), u"Aegisub Project Garbage"_qs);
    // Heading, Video File, the empty row and the Dialogue row. An empty row between other rows is
    // content and stays; the one at the end goes.
    EXPECT_EQ(data.keptSections[2].rows.size(), 4);
    EXPECT_EQ(data.array.size(), 1);
}

TEST(AssSections, writtenAfterTheEventsEachAfterAnEmptyRow)
{
    const QString written = AssFormat::write(parse(sections));
    // The two Dialogue rows show the difference: the event is written anew with four-digit
    // margins, 0 becoming 0000, while the kept one still has 0,0,0. endsWith also proves that no
    // extra empty row follows the last section.
    EXPECT_TRUE(written.endsWith(u"Dialogue: 0,0:00:01.00,0:00:02.00,S,,0000,0000,0000,,x\r\n"
                                 "\r\n[Fonts]\r\nfontname: a_0.ttf\r\n[]`!-M\r\n[EVENTS]\r\n"
                                 "\r\n[Graphics]\r\nfilename: a.png\r\n"
                                 "\r\n[Aegisub Project Garbage]\r\nVideo File: a.mkv\r\n\r\n"
                                 "Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,kept as text\r\n"_qs))
        << written.toStdString();
}

struct ScaledBorderCase
{
    const char *name;
    const char16_t *info;   // the [Script Info] rows
    const char16_t *styles; // the styles section, heading and all
    const char16_t *events; // the [Events] Format row
    const char *written;    // the ScaledBorderAndShadow value saved
};

class AssScaledBorder : public testing::TestWithParam<ScaledBorderCase>
{
};

const char16_t *const v4PlusStyles =
    u"[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
    u"OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
    u"Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
    u"Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\n";
const char16_t *const v4PlusEvents =
    u"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";
// The comment row naming FFmpeg, exactly these three header rows and a single style together turn
// the saved value to yes in oldFfmpegConversion; one more header row or style turns it back.
const char16_t *const ffmpegInfo = u"; Script generated by FFmpeg/Lavc58.54.100\n"
                                   u"ScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n";

// A script without the row is saved with the value libass renders it with.
TEST_P(AssScaledBorder, missingRowIsWrittenAsLibassTakesIt)
{
    const ScaledBorderCase &c = GetParam();
    const QString script = u"[Script Info]\n"_qs + QString::fromUtf16(c.info) + u"\n"_qs +
                           QString::fromUtf16(c.styles) + u"\n[Events]\n"_qs +
                           QString::fromUtf16(c.events) +
                           u"\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,x\n"_qs;
    const QString written = AssFormat::write(parse(script));
    EXPECT_TRUE(written.contains(u"\r\nScaledBorderAndShadow: "_qs +
                                 QString::fromLatin1(c.written) + u"\r\n"_qs))
        << written.toStdString();
}

// A ScaledBorderAndShadow row in the script decides by itself. Without one, the Format rows do:
// the standard columns in both styles and events give no, and other columns in either give yes.
// Names are matched without regard to case, and Actor counts as Name. The Marked columns give no
// in the v4.00 script with [V4 Styles] and yes beside v4+ styles. The FFmpeg conversion has
// standard columns but is taken as yes, unless it has another header row or a second style.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssScaledBorder,
    testing::Values(
        ScaledBorderCase{"standardFormats", u"ScriptType: v4.00+", v4PlusStyles, v4PlusEvents,
                         "no"},
        ScaledBorderCase{"otherStyleColumns", u"",
                         u"[V4+ Styles]\nFormat: Name, Fontname, Fontsize\nStyle: Default,A,9",
                         v4PlusEvents, "yes"},
        ScaledBorderCase{"otherEventColumns", u"", v4PlusStyles,
                         u"Format: Layer, Start, End, Style, Text", "yes"},
        ScaledBorderCase{"actorForNameAndOtherCase", u"", v4PlusStyles,
                         u"Format: layer,start,end,style,Actor,marginl,marginr,marginv,effect,"
                         u"text",
                         "no"},
        ScaledBorderCase{"ssaEventsInAnAssScript", u"", v4PlusStyles,
                         u"Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                         u"Effect, Text",
                         "yes"},
        ScaledBorderCase{"ssaEventsInAnSsaScript", u"ScriptType: v4.00",
                         u"[V4 Styles]\nStyle: Default,Arial,20,65535,65535,65535,0,0,0,1,2,0,2,"
                         u"10,10,10,0,0",
                         u"Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                         u"Effect, Text",
                         "no"},
        ScaledBorderCase{"rowSaysNo", u"ScaledBorderAndShadow: no", v4PlusStyles,
                         u"Format: Layer, Start, End, Style, Text", "no"},
        ScaledBorderCase{"rowSaysYes", u"ScaledBorderAndShadow: yes", v4PlusStyles, v4PlusEvents,
                         "yes"},
        ScaledBorderCase{"oldFfmpegConversion", ffmpegInfo, v4PlusStyles, v4PlusEvents, "yes"},
        ScaledBorderCase{"ffmpegConversionWithAnotherRow",
                         u"; Script generated by FFmpeg/Lavc58.54.100\nScriptType: v4.00+\n"
                         u"PlayResX: 384\nPlayResY: 288\nWrapStyle: 0",
                         v4PlusStyles, v4PlusEvents, "no"},
        ScaledBorderCase{"ffmpegConversionWithTwoStyles", ffmpegInfo,
                         u"[V4+ Styles]\nStyle: Default,A,9,&H0,&H0,&H0,&H0,0,0,0,0,100,100,0,0,"
                         u"1,1,0,2,1,1,1,0\nStyle: Two,A,9,&H0,&H0,&H0,&H0,0,0,0,0,100,100,0,0,1,"
                         u"1,0,2,1,1,1,0",
                         v4PlusEvents, "no"}),
    [](const testing::TestParamInfo<ScaledBorderCase> &info) {
        return std::string(info.param.name);
    });

struct HeadingCase
{
    const char *name;
    const char16_t *script;
    const char *sections; // the names of the kept sections, apart by "|"
};

class AssHeadings : public testing::TestWithParam<HeadingCase>
{
};

QString sectionNames(const SubtitleData &data)
{
    // Joining puts bars between names, so two sections with empty names give "|" and a script
    // without kept sections gives an empty string.
    QStringList names;
    for (const KeptSection &section : data.keptSections)
        names.append(section.name());
    return names.join(u'|');
}

// A heading is one wherever it stands: a saved script has the sections it was read
// with, though the writer puts every kept section after the events.
TEST_P(AssHeadings, areFoundAgainAfterASave)
{
    const HeadingCase &c = GetParam();
    const SubtitleData read = parse(c.script);
    EXPECT_EQ(sectionNames(read), QString::fromLatin1(c.sections));
    // The writer moves a section that stood before the events behind them, so this second read
    // meets its heading at another place and after other rows.
    const SubtitleData again = parse(AssFormat::write(read));
    EXPECT_EQ(sectionNames(again), QString::fromLatin1(c.sections));
    EXPECT_EQ(again.keptSections, read.keptSections);
}

// Sections of just a heading are kept, even the nameless []. After encoded rows the reader has to
// decide what a bracketed row is: []`!-M stays in [Fonts], [Events] ends the section although no
// empty row precedes it, and [AB] after an empty row starts a section of its own. The writer puts
// an empty row before each section, so such a heading is found again on the second read.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssHeadings,
    testing::Values(
        HeadingCase{"capitalNamesAroundEvents", u"[Script Info]\n[X]\n[Events]\n[Y]\n", "X|Y"},
        HeadingCase{"emptyNamesAroundSsaStyles", u"[]\r[V4 Styles]\r[]", "|"},
        HeadingCase{"emptyNamesAroundEvents", u"[]\r[Events]\r[]", "|"},
        HeadingCase{"afterEncodedRowsAndEvents",
                    u"[Fonts]\nfontname: a_0.ttf\n[]`!-M\n[Events]\n[X]\nrow\n", "Fonts|X"},
        HeadingCase{"encodedRowAfterEmptyRow", u"[Graphics]\nfilename: a.png\n\n[AB]\n",
                    "Graphics|AB"}),
    [](const testing::TestParamInfo<HeadingCase> &info) { return std::string(info.param.name); });

TEST(AssSections, writtenPieceByPieceGiveTheWhole)
{
    const SubtitleData data = parse(sections);
    QString whole;
    AssFormat::appendKeptSections(whole, data);
    QString pieces;
    // Carries the place reached from one call to the next, so one object has to serve the whole
    // loop.
    AssFormat::KeptRowPosition position;
    // Starts at 1 for the final call, which returns false and ends the loop without being counted
    // inside it.
    int count = 1;
    while (AssFormat::appendKeptSections(pieces, data, position, 1))
        ++count;
    EXPECT_EQ(pieces, whole);
    // Equal text alone would pass even if the limit of 1 were ignored; the number of calls shows
    // that the work was split. The sections have 4, 2 and 4 rows.
    EXPECT_GE(count, 10); // about a row at a time: the three sections hold ten rows
}

// --- Writing ------------------------------------------------------------------------

TEST(AssWritingValues, commentRowsLayersActorsAndMargins)
{
    SubtitleData data;
    SubtitleModel line;
    line.setFromTime(u"00:00:01,000"_qs);
    line.setToTime(u"00:00:02,000"_qs);
    line.setStyleName(u"S"_qs);
    line.setCurrentScroll(u""_qs);
    line.setSubtitleString(u"x"_qs);
    line.setComment(true);
    line.setLayer(12);
    line.setActor(u"角色"_qs);
    line.setMarginL(5);
    // Five digits, to show that the padding to four is a minimum and cuts nothing off: 5 becomes
    // 0005, 12345 stays.
    line.setMarginR(12345);
    line.setMarginV(0);
    data.array.append(line);
    data.scriptInfo.otherRows = {{u"YCbCr Matrix"_qs, u"TV.601"_qs}};
    const QString written = AssFormat::write(data);
    // Other header rows come after the writer's last own row and before the empty row that ends
    // the header.
    EXPECT_TRUE(written.contains(
        u"ScaledBorderAndShadow: no\r\nYCbCr Matrix: TV.601\r\n\r\n[V4+ Styles]"_qs));
    EXPECT_TRUE(written.endsWith(
        u"\r\nComment: 12,0:00:01.00,0:00:02.00,S,角色,0005,12345,0000,,x\r\n"_qs));
}

// Columns after the text keep their commas when read; written before the text,
// where a comma would end them, the commas become semicolons and the text stays.
TEST(AssWritingValues, commasBeforeTheTextBecomeSemicolons)
{
    const SubtitleData read = parse(u"[V4+ Styles]\n"
                                    "Format: Fontsize, Name\n"
                                    "Style: 30,Big, bold\n"
                                    "[Events]\n"
                                    "Format: Start, End, Text, Effect, Style\n"
                                    "Dialogue: 0:00:01.00,0:00:02.00,hello,fx,Big, bold"_qs);
    // In the written order the style comes before the text. A comma left in it would end the field
    // early: the style would read as Big, bold would slip into the actor, and the fields after it
    // would shift too.
    const SubtitleData again = parse(AssFormat::write(read));
    ASSERT_EQ(again.array.size(), 1);
    EXPECT_EQ(again.array.at(0).SubtitleString(), u"hello"_qs);
    EXPECT_EQ(again.array.at(0).StyleName(), u"Big; bold"_qs);
    EXPECT_EQ(again.array.at(0).CurrentScroll(), u"fx"_qs);
    ASSERT_EQ(again.arraStyle.size(), 1);
    // The name is changed the same way in the style and in the line, so the line still refers to
    // its style.
    EXPECT_EQ(again.arraStyle.at(0).key, u"Big; bold"_qs);
}

TEST(SrtWritingComments, areLeftOutAndTheRestNumberedFromOne)
{
    const SubtitleData data = parse(u"Comment: 0,0:00:00.00,0:00:01.00,S,,0,0,0,,note\n"
                                    "Dialogue: 0,0:00:01.00,0:00:02.00,S,,0,0,0,,one\n"
                                    "Comment: 0,0:00:02.00,0:00:03.00,S,,0,0,0,,note\n"
                                    "Dialogue: 0,0:00:03.00,0:00:04.00,S,,0,0,0,,two\n"_qs);
    // Comment rows use up no number: the second dialogue, fourth in the script, is numbered 2.
    const QString expected = u"1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
                             "2\r\n00:00:03,000 --> 00:00:04,000\r\ntwo\r\n\r\n"_qs;
    const EncodedText encoded =
        SubtitleFile::write(data, SubtitleFormat::Srt, OutputEncoding::Utf8);
    EXPECT_EQ(QString::fromUtf8(encoded.bytes), expected);
}

// Write then read gives back every line with its values, the header and the sections.
TEST(AssRoundTrip, randomDocumentsComeBackWhole)
{
    // The fixed seed gives the same documents on each run, so a failing round can be repeated. The
    // standard fixes this engine's output but not that of the distribution classes, so taking
    // values with % keeps them the same across libraries.
    std::mt19937 random(1515);
    // No actor holds a comma, since the writer would turn it into a semicolon and the line would
    // not come back equal; a;b shows that a semicolon itself is left alone.
    const QStringList actors = {u""_qs, u"Ann"_qs, u"李雷"_qs, u" padded "_qs, u"a;b"_qs};
    // Nothing here begins or ends with a blank, because the reader trims the text. The CR LF is
    // written as \N and has to come back as CR LF.
    const QStringList texts = {u"x"_qs, u"a, b, c"_qs, u"一\r\n二"_qs, u"{\\k20}ka{\\k30}ra"_qs};
    for (int round = 0; round < 50; ++round) {
        SubtitleData data;
        if (random() % 2)
            data.scriptInfo.otherRows = {{u"YCbCr Matrix"_qs, u"TV.709"_qs},
                                         {u"LayoutResX"_qs, QString::number(random() % 4000)}};
        if (random() % 2)
            data.keptSections = {KeptSection{{u"[Fonts]"_qs, u"fontname: f.ttf"_qs, u"!!!"_qs}},
                                 KeptSection{{u"[Aegisub Project Garbage]"_qs, u"A: b"_qs}}};
        data.arraStyle.append(StyleEntry{u"Default"_qs, builtInDefaultStyleValue()});
        const int count = int(random() % 20);
        for (int i = 0; i < count; ++i) {
            SubtitleModel line;
            // The fraction is a multiple of ten milliseconds because the written row has only
            // hundredths: 37 gives 370, written as .37 and read as 370 again. A value such as 375
            // could not come back.
            line.setFromTime(u"00:00:%1,%2"_qs.arg(random() % 60, 2, 10, QChar(u'0'))
                                 .arg((random() % 100) * 10, 3, 10, QChar(u'0')));
            line.setToTime(u"01:02:03,450"_qs);
            line.setStyleName(u"Default"_qs);
            line.setCurrentScroll(random() % 3 ? u""_qs : u"Banner;5"_qs);
            line.setSubtitleString(texts.at(random() % texts.size()));
            line.setComment(random() % 4 == 0);
            line.setLayer(random() % 3 ? 0 : random() % 200);
            line.setActor(actors.at(random() % actors.size()));
            // Up to 19999, so margins longer than the four padded digits can come up too.
            line.setMarginL(random() % 2 ? 0 : random() % 20000);
            line.setMarginR(random() % 2 ? 0 : random() % 100);
            line.setMarginV(random() % 2 ? 0 : random() % 10);
            data.array.append(line);
        }
        const SubtitleData read = parse(AssFormat::write(data));
        // Stops at the first document whose lines differ; the round printed with it tells which
        // one.
        ASSERT_EQ(read.array, data.array) << round;
        EXPECT_EQ(read.scriptInfo.otherRows, data.scriptInfo.otherRows) << round;
        EXPECT_EQ(read.keptSections, data.keptSections) << round;
        EXPECT_EQ(read.arraStyle, data.arraStyle) << round;
    }
}

// The line stays small: the new values add at most sixteen bytes to a line.
static_assert(sizeof(SubtitleModel) <= 168 + 16);

} // namespace

/*
 * Checks the ASS text made from a SubtitleData: header rows, style and dialogue rows, and line
 * breaks turned into \N. Most tests build the data by hand, write it and compare either the whole
 * text or single rows, and one reads the text back and compares the data. The last part runs the
 * line break conversion against a slow, plain version of the same rule over many lengths and
 * positions.
 */
#include "formats/assformat.h"

#include <gtest/gtest.h>

namespace {

SubtitleData parse(QStringView text)
{
    // A new object for each call, so nothing from an earlier parse can show up in the result.
    SubtitleData data;
    AssFormat::parseASS(text, data);
    return data;
}

// --- Writing --------------------------------------------------------------------

SubtitleModel newLine()
{
    // Expected rows below spell out these times as 0:00:00.00,0:00:05.00 and the style as Default,
    // so a change here has to be made there too.
    SubtitleModel line;
    line.setFromTime(QStringLiteral("00:00:00,000"));
    line.setToTime(QStringLiteral("00:00:05,000"));
    line.setSubtitleString(QStringLiteral(""));
    line.setStyleName(QStringLiteral("Default"));
    line.setCurrentScroll(QStringLiteral(""));
    return line;
}

// Ends with its own line break, so the first Style row can be joined on directly.
const QString styleFormat = QStringLiteral(
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
    "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
    "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n");

TEST(AssWriting, newDocumentRowByRow)
{
    SubtitleData data;
    // The style value brings its own leading comma, which is why the expected row joins it to the
    // name with nothing between.
    data.arraStyle.append(StyleEntry{QStringLiteral("Default"), builtInDefaultStyleValue()});
    data.array.append(newLine());
    // The whole document is compared, so row order, blank lines and the CRLF endings all count.
    // The header fields keep the values a default SubtitleData gives them.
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
    // Each key carries a pointer to its member, so the loop clears every listed field without
    // naming it. No value is a different state from an empty text, as the next test shows.
    for (const ScriptInfo::Key &key : ScriptInfo::keys())
        data.scriptInfo.*key.field = std::nullopt;
    const QString text = AssFormat::write(data);
    // Including the CRLF in each pattern proves that nothing follows the value. The last one also
    // holds the blank row that closes the section.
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
    // An empty Collisions stays empty, whereas one without a value is written as Normal. An empty
    // WrapStyle still becomes 0.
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
    // With the comma replaced, Name remains the empty fifth column and the effect the ninth. The
    // final comma is followed by the line's empty text.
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

// Only CR directly followed by LF counts as one break, so LF then CR gives two. A break at the
// very end is converted as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssLineBreaks,
    testing::Values(BreakCase{"crLfIsOne", u"a\r\nb", u"a\\Nb"}, BreakCase{"lf", u"a\nb", u"a\\Nb"},
                    BreakCase{"crAlone", u"a\rb", u"a\\Nb"},
                    BreakCase{"lfCr", u"a\n\rb", u"a\\N\\Nb"},
                    BreakCase{"others", u"a\u000B\u000C\u0085\u2028\u2029b", u"a\\N\\N\\N\\N\\Nb"},
                    BreakCase{"tagsKept", u"{\\i1}a{\\i0}\r\n", u"{\\i1}a{\\i0}\\N"},
                    BreakCase{"empty", u"", u""}),
    [](const testing::TestParamInfo<BreakCase> &info) { return std::string(info.param.name); });

TEST(AssWriting, scriptReadsBackWhole)
{
    SubtitleData data;
    int n = 0;
    // Numbered values make every field different, so two keys swapped on writing or reading would
    // be noticed.
    for (const ScriptInfo::Key &key : ScriptInfo::keys())
        data.scriptInfo.*key.field = QStringLiteral("value %1").arg(++n);
    data.arraStyle.append(StyleEntry{QStringLiteral("Default"), builtInDefaultStyleValue()});
    data.arraStyle.append(StyleEntry{QStringLiteral("Two"), QStringLiteral(",Arial,20")});
    SubtitleModel line = newLine();
    // ASS keeps hundredths of a second, so the milliseconds must end in 0 to survive the round
    // trip.
    line.setFromTime(QStringLiteral("10:11:12,130"));
    // The comma checks that the text, as the last column, is not split there. The CRLF goes out as
    // \N and must come back as CRLF.
    line.setSubtitleString(QStringLiteral("{\\an8}one\r\ntwo, three"));
    line.setCurrentScroll(QStringLiteral("Scroll up;1;2;3"));
    line.setStyleName(QStringLiteral("Two"));
    data.array.append(line);
    data.array.append(newLine());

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
    // The second index is exclusive: 0 to 2 and 2 to 3 cover three lines with no gap or repeat.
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
        // The pair has to be tested before the single breaks, or CRLF would give two. For CR CR LF
        // LF the result is three: CR, then CRLF, then LF.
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
                // Every third character is a near miss, 0x0E just after CR or 0x2027 just before
                // 0x2028, to catch range checks that are off by one.
                for (int i = 0; i < size; ++i)
                    text += QChar(i % 3 ? u'a' + i % 26 : (i % 2 ? 0x2027 : 0x0E));
                text.insert(at, lineBreak);
                // The second break can land inside the first. With size 30, at 14 and CRLF, it
                // goes in at 15, between CR and LF, making CR CR LF LF.
                if (size > 20)
                    text.insert(size / 2, lineBreak);
                ASSERT_EQ(AssFormat::getFormatAssSub(text), plainFormatAssSub(text))
                    << size << " " << at;
            }
        }
    }
    // Four steps of eight and one character left over, with the output twice as long as the input.
    const QString onlyBreaks = QStringLiteral("\n").repeated(33);
    EXPECT_EQ(AssFormat::getFormatAssSub(onlyBreaks), QStringLiteral("\\N").repeated(33));
}

} // namespace

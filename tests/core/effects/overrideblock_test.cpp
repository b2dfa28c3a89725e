#include "effects/overrideblock.h"

#include <gtest/gtest.h>

struct LineBlockCase
{
    const char *lineText;
    const char *block;  // what the editor is given
    const char *edited; // what the editor hands back
    const char *result; // the line text after putting it back
    // GoogleTest prints the parameter with this operator when a case fails; without it the message
    // would show raw bytes.
    friend std::ostream &operator<<(std::ostream &out, const LineBlockCase &c)
    {
        return out << '"' << c.lineText << "\" -> \"" << c.edited << '"';
    }
};

class LineBlock : public testing::TestWithParam<LineBlockCase>
{
};

TEST_P(LineBlock, IsCutOutAndPutBackAtTheStart)
{
    const QString lineText = QString::fromUtf8(GetParam().lineText);
    EXPECT_EQ(OverrideBlock::extract(lineText), QString::fromUtf8(GetParam().block));
    // putBack gets the old line text, finds the block there again, removes it and sets the edited
    // one at the very start. A block from mid-line therefore moves: "Hello {\b1}world" becomes
    // "{\i1}Hello world".
    EXPECT_EQ(OverrideBlock::putBack(lineText, QString::fromUtf8(GetParam().edited)),
              QString::fromUtf8(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBlock,
    testing::Values(
        LineBlockCase{R"({\b1}Hello)", R"({\b1})", R"({\i1})", R"({\i1}Hello)"},
        // A block further on is not the line's: it stays where it is.
        LineBlockCase{R"(Hello {\b1}world)", "", R"({\i1})", R"({\i1}Hello {\b1}world)"},
        LineBlockCase{"这叫Voight-Kampff测试\r\n{\\r原文字幕}We call it", "", R"({\i1})",
                      "{\\i1}这叫Voight-Kampff测试\r\n{\\r原文字幕}We call it"},
        LineBlockCase{"{\\fs20}中文\r\n{\\r原文字幕}English", "{\\fs20}", R"({\fs20\i1})",
                      "{\\fs20\\i1}中文\r\n{\\r原文字幕}English"},
        LineBlockCase{" {\\b1}x", "", "", " {\\b1}x"},
        LineBlockCase{"Hello", "", R"({\an8})", R"({\an8}Hello)"},
        LineBlockCase{R"({\b1}Hello)", R"({\b1})", "", "Hello"},
        LineBlockCase{R"({a}{b}c)", "{a}", "", "{b}c"},
        LineBlockCase{R"(}x{\i1}y)", "", "", R"(}x{\i1}y)"}, LineBlockCase{"{}", "{}", "", ""},
        LineBlockCase{"", "", "", ""},
        LineBlockCase{"你好{\\fn黑体}世界", "", "", "你好{\\fn黑体}世界"},
        // A "{" that is never closed opens no block: the text stays whole.
        LineBlockCase{"Hello {world", "", "", "Hello {world"},
        LineBlockCase{"Hello {world", "", R"({\i1})", R"({\i1}Hello {world)"},
        LineBlockCase{"}{", "", "", "}{"},
        // Escaped braces are text; a block holding a backslash that starts
        // no tag stays as it stands, and a new block goes in front of it.
        LineBlockCase{R"(Price \{50\})", "", R"({\fs40})", R"({\fs40}Price \{50\})"},
        LineBlockCase{R"({\i1\}Hello)", "", R"({\fs40})", R"({\fs40}{\i1\}Hello)"},
        LineBlockCase{R"({\i1\\b1}Hello)", "", "", R"({\i1\\b1}Hello)"},
        LineBlockCase{R"(\{a\} {\b1}x)", "", "", R"(\{a\} {\b1}x)"},
        LineBlockCase{R"({\1c&H0000FF&\N}x)", R"({\1c&H0000FF&\N})", "", "x"}));

TEST(LineBlock, SpanCoversBothBraces)
{
    EXPECT_EQ(OverrideBlock::find(u"{\\i1}c"), (OverrideBlock::Span{0, 5}));
    EXPECT_EQ(OverrideBlock::find(u"ab{\\i1}c"), std::nullopt);
    EXPECT_EQ(OverrideBlock::find(u"ab{c"), std::nullopt);
}

TEST(EditorBlock, ShortInputStartsAnEmptyBlock)
{
    EXPECT_EQ(OverrideBlock::fromEditorInput(QString()), u"{}");
    EXPECT_EQ(OverrideBlock::fromEditorInput(QStringLiteral("{")), u"{}");
    EXPECT_EQ(OverrideBlock::fromEditorInput(QStringLiteral("{}")), u"{}");
    EXPECT_EQ(OverrideBlock::fromEditorInput(QStringLiteral("{\\b1}")), u"{\\b1}");
}

TEST(EditorBlock, EmptyBlockShowsAsEmptyField)
{
    EXPECT_EQ(OverrideBlock::fieldText(QStringLiteral("{}")), QString());
    EXPECT_EQ(OverrideBlock::fieldText(QStringLiteral("{\\b1}")), u"{\\b1}");
}

TEST(EditorBlock, HandBackTrimsBlanksAndLineBreaks)
{
    EXPECT_EQ(OverrideBlock::handBack(QStringLiteral(" \t{\\i1}\r\n")), u"{\\i1}");
    EXPECT_EQ(OverrideBlock::handBack(QStringLiteral("{ \\i1 }")), u"{ \\i1 }");
}

TEST(EditorBlock, LineWithoutBlockComesBackUnchangedWhenNothingIsEdited)
{
    for (const QString &line : {QStringLiteral("Hello"), QStringLiteral("Hello {world")}) {
        // A line without a closed block yields an empty text, which becomes "{}" for the editor
        // and empty again for the field. If "{}" were handed back, putBack would set it in front
        // of the line.
        const QString block = OverrideBlock::fromEditorInput(OverrideBlock::extract(line));
        const QString handed = OverrideBlock::handBack(OverrideBlock::fieldText(block));
        EXPECT_EQ(OverrideBlock::putBack(line, handed), line);
    }
}

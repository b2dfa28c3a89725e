/*
 * Checks how a draft of a style list edits styles by index while working out which subtitle lines
 * must follow. Each test builds a draft from styles and lines, applies its edits, if it has some,
 * and reads back the pending changes, each a row with its new style name or text. These changes
 * are measured against the lines the draft began with, so a chain of edits yields one net result
 * per line. The step name is filled when lines change and empty when none do.
 */
#include "styles/stylelistdraft.h"
#include "support/styledlines.h"

#include <gtest/gtest.h>

namespace {

using LineStyle = StyleListDraft::LineStyle;

// The tests address these by index: 0 is Default, 1 is Title and 2 is Note.
StyleList threeStyles()
{
    return {{u"Default"_qs, u",A"_qs}, {u"Title"_qs, u",B"_qs}, {u"Note"_qs, u",C"_qs}};
}

StyleListDraft draftWithLines(const QStringList &lineStyles)
{
    return StyleListDraft(threeStyles(), linesStyled(lineStyles));
}

} // namespace

TEST(StyleListDraft, StartsUnchanged)
{
    const StyleListDraft draft = draftWithLines({u"Title"_qs});
    EXPECT_EQ(draft.styles(), threeStyles());
    EXPECT_FALSE(draft.changesStyles());
    EXPECT_TRUE(draft.lineStyleChanges().empty());
}

TEST(StyleListDraft, RenameMovesEveryLineOfTheStyle)
{
    StyleListDraft draft = draftWithLines({u"Title"_qs, u"Default"_qs, u"Title"_qs});
    draft.rename(1, u"Heading"_qs);
    EXPECT_EQ(draft.styles()[1], (StyleEntry{u"Heading"_qs, u",B"_qs}));
    EXPECT_EQ(draft.lineStyleChanges(),
              (std::vector<LineStyle>{{0, u"Heading"_qs}, {2, u"Heading"_qs}}));
    EXPECT_EQ(draft.lineStepName(), u"重命名样式");
}

TEST(StyleListDraft, DeleteMovesTheLinesToTheReplacement)
{
    StyleListDraft draft = draftWithLines({u"Note"_qs, u"Title"_qs, u"Note"_qs});
    EXPECT_EQ(draft.linesUsing(2), 2);
    draft.remove(2, u"Default"_qs);
    EXPECT_EQ(draft.styles().size(), 2);
    // Row 1 is absent because it uses Title; only rows 0 and 2 had the removed style.
    EXPECT_EQ(draft.lineStyleChanges(),
              (std::vector<LineStyle>{{0, u"Default"_qs}, {2, u"Default"_qs}}));
    EXPECT_EQ(draft.lineStepName(), u"删除样式");
}

TEST(StyleListDraft, ChangesFollowOneAnother)
{
    // Title -> Heading -> Main; Note's lines go to Main too; a new style named Note
    // takes none of them back.
    StyleListDraft draft = draftWithLines({u"Title"_qs, u"Note"_qs, u"Default"_qs});
    draft.rename(1, u"Heading"_qs);
    draft.rename(1, u"Main"_qs);
    draft.remove(2, u"Main"_qs);
    // The removal left two styles, so the new Note lands on index 2 again. The count of 0 for that
    // index below shows that a reused name does not reclaim lines already moved to Main.
    draft.create(u"Note"_qs, u",D"_qs);
    EXPECT_EQ(draft.lineStyleChanges(), (std::vector<LineStyle>{{0, u"Main"_qs}, {1, u"Main"_qs}}));
    EXPECT_EQ(draft.linesUsing(1), 2);
    EXPECT_EQ(draft.linesUsing(2), 0);
}

TEST(StyleListDraft, RenamedBackLeavesTheLinesAsTheyWere)
{
    StyleListDraft draft = draftWithLines({u"Title"_qs});
    draft.rename(1, u"Heading"_qs);
    draft.rename(1, u"Title"_qs);
    // The result is compared with the starting state, so Title to Heading to Title counts as no
    // change at all, although two edits were made.
    EXPECT_TRUE(draft.lineStyleChanges().empty());
    EXPECT_FALSE(draft.changesStyles());
}

TEST(StyleListDraft, LinesStayWhileAnotherStyleKeepsTheName)
{
    StyleList styles = threeStyles();
    styles.append({u"Title"_qs, u",twin"_qs});
    StyleListDraft draft(styles, linesStyled({u"Title"_qs}));
    // Index 3 is also called Title, so the line still has a style of that name once index 1 goes.
    // No line is counted for index 1 and none moves to Default.
    EXPECT_EQ(draft.linesUsing(1), 0);
    draft.remove(1, u"Default"_qs);
    EXPECT_TRUE(draft.lineStyleChanges().empty());
    EXPECT_TRUE(draft.lineStepName().isEmpty());
}

TEST(StyleListDraft, ChangesThatMoveNoLineNameNoStep)
{
    StyleListDraft draft = draftWithLines({u"Default"_qs});
    draft.rename(1, u"Heading"_qs);
    draft.remove(2, u"Default"_qs);
    // The only line uses Default, and setting a value keeps the name, so none of these three edits
    // reaches a line although the styles differ.
    draft.setValue(0, u",Z"_qs);
    EXPECT_TRUE(draft.changesStyles());
    EXPECT_TRUE(draft.lineStyleChanges().empty());
    EXPECT_TRUE(draft.lineStepName().isEmpty());
}

TEST(StyleListDraft, NamesMustBeAcceptableAndUnused)
{
    // Names are compared case-sensitively, so title is free beside Title, while an empty name and
    // one containing a comma are refused.
    const StyleListDraft draft = draftWithLines({});
    const struct
    {
        QString name;
        // Index of the style being renamed, or -1 when there is none. A style may keep its own
        // name: Title is available to index 1 but taken for index 2.
        qsizetype renamed;
        bool available;
    } cases[] = {
        {u"Heading"_qs, -1, true}, {u"Title"_qs, -1, false}, {u"title"_qs, -1, true},
        {u"Title"_qs, 1, true},    {u"Title"_qs, 2, false},  {u""_qs, -1, false},
        {u"a,b"_qs, -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(c.renamed));
        EXPECT_EQ(draft.isNameAvailable(c.name, c.renamed), c.available);
    }
}

namespace {

// Lines of the style Default with the given texts.
LineList linesWithTexts(const QStringList &texts)
{
    LineList lines = linesStyled(QStringList(texts.size(), u"Default"_qs));
    for (qsizetype row = 0; row < texts.size(); ++row)
        lines[row].setSubtitleString(texts.at(row));
    return lines;
}

using LineText = StyleListDraft::LineText;

} // namespace

TEST(StyleListDraft, RenameAndDeleteCarryTheResetsInTheTexts)
{
    // Here \r\n is a real line break, while \\r puts a backslash and an r in the text, which is
    // the reset tag. Row 1 holds a longer name that merely begins with 原文字幕, plus a bare reset, so
    // it must stay out of the changes.
    const QStringList texts{u"中文\r\n{\\r原文字幕}English"_qs, u"{\\r原文字幕2}a{\\r}b"_qs,
                            u"{\\fs20\\r原文字幕\\i1}c"_qs};
    const StyleList styles{
        {u"Default"_qs, u",A"_qs}, {u"原文字幕"_qs, u",B"_qs}, {u"原文字幕2"_qs, u",C"_qs}};

    StyleListDraft renamed(styles, linesWithTexts(texts));
    EXPECT_EQ(renamed.linesUsing(1), 2) << "no line has the style; two reset to it";
    renamed.rename(1, u"英文字幕"_qs);
    EXPECT_EQ(renamed.lineTextChanges(),
              (std::vector<LineText>{{0, u"中文\r\n{\\r英文字幕}English"_qs},
                                     {2, u"{\\fs20\\r英文字幕\\i1}c"_qs}}));
    EXPECT_TRUE(renamed.lineStyleChanges().empty());
    // A changed text is enough to name the step, even with no line changing its style.
    EXPECT_EQ(renamed.lineStepName(), u"重命名样式");
    renamed.rename(1, u"原文字幕"_qs);
    EXPECT_TRUE(renamed.lineTextChanges().empty()) << "renamed back";

    StyleListDraft deleted(styles, linesWithTexts(texts));
    deleted.remove(1, u"Default"_qs);
    EXPECT_EQ(deleted.lineTextChanges(),
              (std::vector<LineText>{{0, u"中文\r\n{\\rDefault}English"_qs},
                                     {2, u"{\\fs20\\rDefault\\i1}c"_qs}}));
    EXPECT_EQ(deleted.lineStepName(), u"删除样式");
}

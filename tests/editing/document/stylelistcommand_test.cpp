/*
 * Checks that swapping the style list and re-pointing lines at renamed styles form a single
 * undoable step. Both tests fill a document with setStyles and setArray, call replaceStyles with a
 * caption, then compare styles, line style names and the undo stack. No event loop is run, so the
 * step counts come from the calls alone.
 */
#include "document/subtitledocument.h"
#include "support/styledlines.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

QStringList lineStyles(const SubtitleDocument &document)
{
    QStringList names;
    for (const SubtitleModel &line : document.array())
        names.append(line.StyleName());
    return names;
}

LineValueChange styleOf(int row, const QString &name)
{
    // The third member stays empty: undo below still brings the former names back, so a caller
    // need not supply them.
    return {row, SubtitleModel::Property::StyleName, {}, name};
}

} // namespace

TEST(ReplaceStyles, StylesAndLinesChangeAsOneNamedStep)
{
    SubtitleDocument document;
    document.setStyles({{u"Default"_qs, u",A"_qs}, {u"Title"_qs, u",B"_qs}});
    document.setArray(linesStyled({u"Title"_qs, u"Default"_qs, u"Title"_qs}));
    const StyleList before = document.arraStyle();
    const StyleList after{{u"Default"_qs, u",A"_qs}, {u"Heading"_qs, u",B"_qs}};
    QSignalSpy stylesChanged(&document, &SubtitleDocument::stylesChanged);

    document.replaceStyles(after, {styleOf(0, u"Heading"_qs), styleOf(2, u"Heading"_qs)},
                           u"重命名样式"_qs);
    EXPECT_EQ(document.arraStyle(), after);
    EXPECT_EQ(lineStyles(document), (QStringList{u"Heading"_qs, u"Default"_qs, u"Heading"_qs}));
    ASSERT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), u"重命名样式");
    EXPECT_EQ(stylesChanged.count(), 1);

    document.undo();
    EXPECT_EQ(document.arraStyle(), before);
    EXPECT_EQ(lineStyles(document), (QStringList{u"Title"_qs, u"Default"_qs, u"Title"_qs}));
    EXPECT_EQ(stylesChanged.count(), 2);

    document.redo();
    EXPECT_EQ(document.arraStyle(), after);
    EXPECT_EQ(lineStyles(document), (QStringList{u"Heading"_qs, u"Default"_qs, u"Heading"_qs}));
}

TEST(ReplaceStyles, ClosesTheOpenStepFirst)
{
    SubtitleDocument document;
    document.setStyles({{u"Default"_qs, u",A"_qs}});
    document.setArray(linesStyled({u"Default"_qs}));
    // This edit leaves a step open. replaceStyles has to close it, or the single undo below would
    // take back the text x along with the style name.
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"x"_qs);
    // Row 5 lies outside the one-line document and must not disturb the change to row 0.
    document.replaceStyles({{u"Main"_qs, u",A"_qs}},
                           {styleOf(0, u"Main"_qs), styleOf(5, u"Main"_qs)}, u"重命名样式"_qs);
    ASSERT_EQ(document.undoStack()->count(), 2);
    EXPECT_EQ(document.undoStack()->text(0), u"编辑章节");
    document.undo();
    EXPECT_EQ(document.line(0).StyleName(), u"Default");
    EXPECT_EQ(document.line(0).SubtitleString(), u"x");
}

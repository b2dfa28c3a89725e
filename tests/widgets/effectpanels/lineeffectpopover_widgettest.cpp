/*
 * Opens the effect popover on a subtitle line, works its controls with simulated input and checks
 * what reaches the line once the popover closes. The fixture's open() builds a document, selects a
 * row and keeps both document and popover for the test body. Edits stay in the popover until it
 * closes, so tests compare the line's text and the undo stack after that. A new call of open()
 * replaces the document, which gives looped cases an empty undo stack each time.
 */
#include "effectpanels/currenteffectcontroller.h"
#include "ui_CurrentEffectController.h"

#include "controls/colourwell.h"
#include "support/popoverescape.h"

#include <QColorDialog>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class LineEffectPopover : public testing::Test
{
protected:
    // The line under test is the second of two, so a write to row 0 by mistake would show up. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void open(const QString &lineText)
    {
        document = PopoverDriver::documentWith({{u"first"_qs, QString()}, {lineText, QString()}});
        document->selectRow(1);
        editor = PopoverDriver::open<CurrentEffectController>(document->ui()->activeCurrent);
        ASSERT_TRUE(editor);
    }

    // Replaces the block field's text by typing, as the user may.
    void typeBlock(const QString &block)
    {
        QLineEdit *field = editor->ui()->textEffectLine;
        // With the old text selected, the first key typed replaces it. An empty |block| would send
        // no keys at all and leave the old text, hence the Backspace.
        field->selectAll();
        if (block.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, block);
    }

    // Fixed to the row that open() selects; a test that builds its own one-line document reads
    // line(0) instead.
    QString lineText() const { return document->subtitles()->line(1).SubtitleString(); }
    QUndoStack *undo() const { return document->subtitles()->undoStack(); }

    std::unique_ptr<Document> document;
    // Set anew with each document and not used by the tests once the popover has been closed.
    CurrentEffectController *editor = nullptr;
};

// One round trip: the line as it starts, what the field shows on opening, what is typed there, and
// the line after closing.
struct WriteBackCase
{
    QString text;
    QString given;
    QString handedBack;
    QString result;
};

} // namespace

TEST_F(LineEffectPopover, PutsTheNewBlockAtTheHeadOfTheLineAsOneUndoStep)
{
    // Only a block at the very start is offered for editing. For "Hello {\b1}world" the field is
    // empty, and the typed {\i1} goes in front while {\b1} keeps its place. Handing back nothing
    // removes the head block, so "{\b1}Hello" becomes "Hello".
    const WriteBackCase cases[] = {
        {u"{\\b1}Hello"_qs, u"{\\b1}"_qs, u"{\\i1}"_qs, u"{\\i1}Hello"_qs},
        {u"Hello {\\b1}world"_qs, QString(), u"{\\i1}"_qs, u"{\\i1}Hello {\\b1}world"_qs},
        {u"Hello"_qs, QString(), u"{\\an8}"_qs, u"{\\an8}Hello"_qs},
        {u"{\\b1}Hello"_qs, u"{\\b1}"_qs, QString(), u"Hello"_qs},
        {u"a { b"_qs, QString(), u"{\\i1}"_qs,
         u"{\\i1}a { b"_qs}, // a "{" without "}" opens no block
    };
    for (const WriteBackCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        open(c.text);
        EXPECT_EQ(editor->ui()->textEffectLine->text(), c.given);
        typeBlock(c.handedBack);
        EXPECT_EQ(lineText(), c.text) << "nothing reaches the line while the popover is open";

        // Closing is what writes the block, so both the line and the text box are compared only
        // from here on.
        PopoverDriver::clickOutside(document.get());
        EXPECT_EQ(lineText(), c.result);
        EXPECT_EQ(document->ui()->subTextView->toPlainText(), c.result);
        // The document is new for each case, so a count of 1 means that closing pushed a single
        // step.
        ASSERT_EQ(undo()->count(), 1);
        EXPECT_EQ(undo()->undoText(), u"编辑章节");
        undo()->undo();
        EXPECT_EQ(lineText(), c.text);
    }
}

TEST_F(LineEffectPopover, ItalicAndABluePrimaryColourFromTheControls)
{
    open(u"Hello"_qs);
    QTest::mouseClick(editor->ui()->buttonItalic, Qt::LeftButton);
    // The popover steps aside while the colour dialog is open and comes back.
    QTest::mouseClick(editor->ui()->colorWell, Qt::LeftButton);
    // Fetched while the colour dialog is open, since the test sets the colour on it directly.
    QColorDialog *dialog = editor->ui()->colorWell->colourDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(PopoverDriver::openPopover(), nullptr);
    dialog->setCurrentColor(Qt::blue);
    dialog->accept();
    // The popover is expected back only after pending events have run.
    QCoreApplication::processEvents();
    ASSERT_NE(PopoverDriver::openPopover(), nullptr);
    EXPECT_EQ(lineText(), u"Hello");

    PopoverDriver::clickOutside(document.get());
    // Subtitle colours are written blue, green, red, so pure blue becomes &HFF0000&. Both tags
    // share one block and one undo step.
    EXPECT_EQ(lineText(), u"{\\i1\\1c&HFF0000&}Hello");
    EXPECT_EQ(undo()->count(), 1);
}

TEST_F(LineEffectPopover, ClosingUnchangedLeavesTheLineAsItIs)
{
    // A block in the middle of a line stays where it is: moving it to the head
    // would change how the words before it look.
    const QString texts[] = {u"{\\b1}Hello"_qs, u"Hello {\\b1}world"_qs, u"Hello {}world"_qs,
                             u"Hello {\\i1\\}world"_qs, u"Hello"_qs};
    for (const QString &text : texts) {
        // Each text is closed both ways, each time on a fresh document.
        for (const bool escape : {false, true}) {
            SCOPED_TRACE((text + (escape ? u" (Escape)"_qs : u" (click)"_qs)).toStdString());
            open(text);
            if (escape)
                PopoverDriver::pressEscape();
            else
                PopoverDriver::clickOutside(document.get());
            EXPECT_EQ(PopoverDriver::openPopover(), nullptr);
            EXPECT_EQ(lineText(), text);
            // Rewriting the same text would still push a step and mark the document edited, so
            // comparing the text alone is not enough.
            EXPECT_EQ(undo()->count(), 0);
            EXPECT_FALSE(document->isEdited());
        }
    }
}

TEST_F(LineEffectPopover, ABlockWithEscapesIsLeftAsItStands)
{
    // A stray backslash before the closing brace, or escaped braces in the text:
    // the new tag goes into a block of its own instead of running into them.
    const std::pair<QString, QString> cases[] = {
        {u"{\\i1\\}Hello"_qs, u"{\\fs20}{\\i1\\}Hello"_qs},
        {u"Price \\{50\\}"_qs, u"{\\fs20}Price \\{50\\}"_qs},
        {u"{\\i1\\\\b1}Hello"_qs, u"{\\fs20}{\\i1\\\\b1}Hello"_qs},
    };
    for (const auto &[text, result] : cases) {
        SCOPED_TRACE(text.toStdString());
        open(text);
        // The field stays empty even where the line starts with a brace: such a block is not taken
        // apart, and "{\i1\}Hello" gets {\fs20} in front of it.
        EXPECT_EQ(editor->ui()->textEffectLine->text(), QString());
        QComboBox *size = editor->ui()->popupFontSize;
        size->setFocus();
        // No Return follows the digits, so closing has to pick up a size that is typed but not
        // confirmed.
        QTest::keyClicks(size, u"20"_qs);
        PopoverDriver::clickOutside(document.get());
        EXPECT_EQ(lineText(), result);
    }
}

TEST_F(LineEffectPopover, TheShortPrimaryColourTagIsThePrimaryColour)
{
    open(u"{\\c&H0000FF&}Hello"_qs);
    // &H0000FF& has its red byte last, so reading the bytes as red, green, blue would give blue
    // here.
    EXPECT_EQ(editor->ui()->colorWell->colour(), QColor(Qt::red));
    QTest::mouseClick(editor->ui()->colorWell, Qt::LeftButton);
    QColorDialog *dialog = editor->ui()->colorWell->colourDialog();
    ASSERT_TRUE(dialog);
    dialog->setCurrentColor(Qt::white);
    dialog->accept();
    QCoreApplication::processEvents();
    PopoverDriver::clickOutside(document.get());
    // The tag keeps the short spelling it had; the popover does not turn \c into \1c or add a
    // second colour tag.
    EXPECT_EQ(lineText(), u"{\\c&HFFFFFF&}Hello");
}

TEST_F(LineEffectPopover, TextTypedInTheEditorIsWhatThePanelStartsFrom)
{
    // Built here rather than with open(), because the text has to arrive through the editor's keys
    // before the popover opens.
    document = PopoverDriver::documentWith({{u"Hello"_qs, QString()}});
    document->selectRow(0);
    LineTextBox *text = document->ui()->subTextView;
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, u"{\\u1}Bye"_qs);
    editor = PopoverDriver::open<CurrentEffectController>(document->ui()->activeCurrent);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->ui()->textEffectLine->text(), u"{\\u1}");
    QTest::mouseClick(editor->ui()->buttonSoft, Qt::LeftButton);
    PopoverDriver::clickOutside(document.get());
    EXPECT_EQ(document->subtitles()->line(0).SubtitleString(), u"{\\u1\\be1}Bye");
    EXPECT_EQ(undo()->count(), 2) << "the typing and the panel are two steps";
}

TEST_F(LineEffectPopover, DoesNotOpenWithoutALine)
{
    document = PopoverDriver::documentWith({{u"Hello"_qs, QString()}});
    // Nothing has been selected in this document, so there is no line for the popover to work on.
    EXPECT_EQ(PopoverDriver::open<CurrentEffectController>(document->ui()->activeCurrent), nullptr);
    EXPECT_EQ(undo()->count(), 0);
}

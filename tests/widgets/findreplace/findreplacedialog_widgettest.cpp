// 查找和替换 driven as a user would: the keys that open it, its fields and buttons.
#include "widgets/app/documentwindowdriver.h"

#include "findreplace/findreplacedialog.h"
#include "model/usersettings.h"
#include "support/testenvironment.h"
#include "ui_Document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Holds a shown document and reaches the dialog's controls by object name. A test first fills the
// document with showWith() or openFile(), then opens the dialog by its shortcut, and only then
// uses click(), type(), tick() or status().
class FindReplaceWindow : public testing::Test
{
protected:
    // Settings outlive a single test, so they are emptied first; otherwise options stored by one
    // test could steer the next.
    void SetUp() override { UserSettings().clear(); }

    void showWith(const QStringList &texts)
    {
        QList<LineTimes> lines;
        // The lines all get the same times, since searching looks only at their texts.
        for (const QString &text : texts)
            lines.append({u"00:00:01,000"_qs, u"00:00:02,000"_qs, text});
        document = showDocumentWith(linesWith(lines));
    }

    // A document opened from an SRT file with |bytes|.
    void openFile(const QByteArray &bytes)
    {
        // Kept in the fixture so that a test can read the file back after saving.
        path = folder.filePath(u"a.srt"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the document reads the same file.
        file.close();
        document = std::make_unique<Document>();
        // The unique_ptr owns the window; if closing deleted it too, it would be destroyed twice.
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(document->openFile(path));
        activateDocument();
    }

    // Also called in the middle of a test: a window's shortcuts work only while it is the active
    // window, and the dialog may have taken that place.
    void activateDocument()
    {
        document->show();
        document->activateWindow();
        (void)QTest::qWaitForWindowActive(document.get());
    }

    // Looked up on each call. control() uses the result straight away, so the dialog has to have
    // been opened before.
    FindReplaceDialog *dialog() const { return document->findChild<FindReplaceDialog *>(); }

    template <typename T> T *control(const char *name) const
    {
        T *found = dialog()->findChild<T *>(QString::fromLatin1(name));
        // findChild() gives null when either the name or the type does not match; the message says
        // which control was asked for.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char *button)
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    // |text| must not be empty: no keys would be sent and the old text would stay in the field.
    void type(const char *field, const QString &text)
    {
        QLineEdit *edit = control<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // A click toggles the box, so a second call with the same name clears it again.
    void tick(const char *box) { QTest::mouseClick(control<QCheckBox>(box), Qt::LeftButton); }
    QString status() const { return control<QLabel>("statusLabel")->text(); }

    QStringList texts() const
    {
        QStringList texts;
        for (const SubtitleModel &line : document->subtitles()->array())
            texts.append(line.SubtitleString());
        return texts;
    }

    // Declared before |document| and therefore destroyed after it, so the folder outlives the
    // window that has a file from it open.
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<Document> document;
};

} // namespace

TEST_F(FindReplaceWindow, BadRegularExpressionShowsItsErrorAndReplacesNothing)
{
    // The first line contains the broken pattern as plain text, so falling back to a literal
    // search would change it and be noticed.
    showWith({u"(ab"_qs, u"ab"_qs});
    QTest::keyClick(document->tableView(), Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(dialog()->isVisible()) << "Ctrl+H opens the dialog";
    tick("regularExpression");
    type("findField", u"(ab"_qs);
    type("replaceField", u"x"_qs);
    click("replaceAllButton");

    QLabel *error = control<QLabel>("patternError");
    EXPECT_TRUE(error->isVisibleTo(dialog()));
    EXPECT_TRUE(error->text().startsWith(u"正则表达式有误")) << error->text().toStdString();
    EXPECT_EQ(texts(), (QStringList{u"(ab"_qs, u"ab"_qs}));
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);

    tick("regularExpression"); // the same text, taken literally, is fine
    // Turning the option off is enough to clear the message; the pattern need not be typed again.
    EXPECT_FALSE(error->isVisibleTo(dialog()));
}

TEST_F(FindReplaceWindow, ReplaceAllIsOneUndoStepThatLandsOnDisk)
{
    openFile("1\r\n00:00:01,000 --> 00:00:02,000\r\ncat and Cat\r\n\r\n"
             "2\r\n00:00:03,000 --> 00:00:04,000\r\nconcat\r\n\r\n");
    QTest::keyClick(document->tableView(), Qt::Key_H, Qt::ControlModifier);
    tick("regularExpression");
    tick("wholeWord");
    // The group keeps the letter it matched and case is ignored, so "cat" becomes "cow" and "Cat"
    // becomes "Cow". In "concat" no word starts at the c, so whole-word search passes it by and
    // the count is 2.
    type("findField", u"(c)at"_qs);
    type("replaceField", u"$1ow"_qs);
    click("replaceAllButton");

    EXPECT_EQ(status(), u"已替换 2 处");
    EXPECT_EQ(texts(), (QStringList{u"cow and Cow"_qs, u"concat"_qs}));
    QUndoStack *stack = document->subtitles()->undoStack();
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->undoText(), u"替换");

    // The dialog was in use until now, so the document window must be active again before Ctrl+S
    // can reach it.
    activateDocument();
    QTest::keyClick(document->tableView(), Qt::Key_S, Qt::ControlModifier);
    // Compared as bytes, so the CR LF line ends and the blank lines between entries have to
    // survive as well.
    EXPECT_EQ(readFileBytes(path),
              QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\ncow and Cow\r\n\r\n"
                         "2\r\n00:00:03,000 --> 00:00:04,000\r\nconcat\r\n\r\n"));

    // Saving does not clear the undo history; the replacement can still be taken back.
    QTest::keyClick(document->tableView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texts(), (QStringList{u"cat and Cat"_qs, u"concat"_qs})) << "one undo takes all back";
}

TEST_F(FindReplaceWindow, FindNextSelectsTheLineAndTheMatchAndGoesRound)
{
    // Matches sit in rows 1 and 3 only, one of them after a line break and one with a capital, so
    // each step below has a single right answer.
    showWith({u"a"_qs, u"xx\r\nneedle"_qs, u"b"_qs, u"Needle"_qs});
    QTest::keyClick(document->tableView(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(dialog()->isVisible());
    EXPECT_EQ(dialog()->focusWidget(), control<QLineEdit>("findField")) << "Ctrl+F: the find side";
    type("findField", u"needle"_qs);
    click("findNextButton");

    EXPECT_EQ(document->selectedRows(), std::vector<int>{1});
    const QTextCursor cursor = document->ui()->subTextView->textCursor();
    EXPECT_EQ(cursor.selectedText(), u"needle");
    // Two letters and one break come before the match, which gives 3; counting in the stored text
    // with its CR LF would give 4.
    EXPECT_EQ(cursor.selectionStart(), 3) << "the box shows the CR LF as one break";
    EXPECT_TRUE(status().isEmpty());

    click("findNextButton");
    EXPECT_EQ(document->selectedRows(), std::vector<int>{3}) << "case is ignored unless asked";
    // Row 3 holds the last match, so the search starts again from the top, lands on row 1 and says
    // so.
    click("findNextButton");
    EXPECT_EQ(document->selectedRows(), std::vector<int>{1});
    EXPECT_EQ(status(), u"已到末尾，已从头开始查找");

    // Going back from row 1 finds nothing above it and wraps to row 3, with the message for the
    // other direction.
    click("findPreviousButton");
    EXPECT_EQ(document->selectedRows(), std::vector<int>{3});
    EXPECT_EQ(status(), u"已到开头，已从末尾开始查找");
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
}

TEST_F(FindReplaceWindow, ReplaceChangesTheShownMatchAndMovesOn)
{
    showWith({u"a b a"_qs, u"x"_qs});
    QTest::keyClick(document->tableView(), Qt::Key_H, Qt::ControlModifier);
    tick("matchCase");
    type("findField", u"a"_qs);
    type("replaceField", u"c"_qs);
    click("replaceButton"); // shows the first match
    // Nothing was selected as a match yet, so the first click only finds one and leaves the text
    // alone.
    EXPECT_EQ(texts().first(), u"a b a");
    click("replaceButton");
    EXPECT_EQ(texts().first(), u"c b a");
    // In "c b a" the remaining match is at index 4; the letter just put in is not searched again.
    EXPECT_EQ(document->ui()->subTextView->textCursor().selectionStart(), 4) << "on to the next";
    EXPECT_EQ(status(), u"已替换 1 处");
    QUndoStack *stack = document->subtitles()->undoStack();
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->undoText(), u"替换");
}

TEST_F(FindReplaceWindow, ScopeOfSelectedLinesLeavesTheOthers)
{
    showWith({u"a"_qs, u"a"_qs, u"a"_qs});
    // The row is selected before the dialog opens, because the scope chosen below works on the
    // document's selection.
    clickRow(*document, 1);
    QTest::keyClick(document->tableView(), Qt::Key_H, Qt::ControlModifier);
    // The entry at index 1 limits the work to the selected lines.
    control<QComboBox>("scopeBox")->setCurrentIndex(1);
    type("findField", u"a"_qs);
    type("replaceField", u"b"_qs);
    click("replaceAllButton");
    EXPECT_EQ(texts(), (QStringList{u"a"_qs, u"b"_qs, u"a"_qs}));
    EXPECT_EQ(status(), u"已替换 1 处");
}

TEST_F(FindReplaceWindow, ScopeOfOneTrackOfABilingualFile)
{
    // A bilingual file split into pairs of events: the second texts in 英文.
    LineList lines = linesWith({{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"a 中文"_qs},
                                {u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"a English"_qs},
                                {u"00:00:03,000"_qs, u"00:00:04,000"_qs, u"a 中文"_qs},
                                {u"00:00:03,000"_qs, u"00:00:04,000"_qs, u"a English"_qs}});
    // The style name is what tells the tracks apart here: both lines of a pair have the same
    // times.
    lines[1].setStyleName(u"英文"_qs);
    lines[3].setStyleName(u"英文"_qs);
    document = showDocumentWith(lines);
    QTest::keyClick(document->tableView(), Qt::Key_H, Qt::ControlModifier);
    // The entry is found by its text, so its place in the list does not matter.
    control<QComboBox>("scopeBox")
        ->setCurrentIndex(control<QComboBox>("scopeBox")->findText(u"副字幕"_qs));
    type("findField", u"a"_qs);
    type("replaceField", u"b"_qs);
    click("replaceAllButton");
    EXPECT_EQ(texts(), (QStringList{u"a 中文"_qs, u"b English"_qs, u"a 中文"_qs, u"b English"_qs}));

    // The scope can be changed while the dialog stays open, and the next replacement uses the new
    // one.
    control<QComboBox>("scopeBox")
        ->setCurrentIndex(control<QComboBox>("scopeBox")->findText(u"主字幕"_qs));
    type("findField", u"a"_qs);
    type("replaceField", u"c"_qs);
    click("replaceAllButton");
    EXPECT_EQ(texts(), (QStringList{u"c 中文"_qs, u"b English"_qs, u"c 中文"_qs, u"b English"_qs}));
}

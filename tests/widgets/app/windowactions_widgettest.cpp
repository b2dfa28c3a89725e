// Keys and actions of the document window, used as a user would use them.
#include "documentwindowdriver.h"

#include "ui_Document.h"

#include "model/usersettings.h"
#include "window/helpview.h"

#include <QComboBox>
#include <QPointer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Each entry is start, end and text. The first line's end, 00:00:02,000, is the value the time
// field test must get back by undoing.
const QList<LineTimes> twoLines = {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"one"_qs},
                                   {u"00:00:03,000"_qs, u"00:00:04,000"_qs, u"two"_qs}};

// Settings are cleared before each test, so nothing a window saved earlier can shape the one under
// test.
class WindowActions : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }
};

} // namespace

TEST_F(WindowActions, RedoKeysAndUndoFromAnAppliedTimeField)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(twoLines));
    clickRow(*document, 1);
    // The removal is the change being undone and redone below: the line count goes 2, 1, then 2 on
    // undo and 1 on redo.
    QTest::mouseClick(document->ui()->removeButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(document->subtitles()->lineCount(), 1);
    // The keys go wherever the focus went after the click, as they would for a user.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), document->tableView());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document->subtitles()->lineCount(), 2);
    QTest::keyClick(document->tableView(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(document->subtitles()->lineCount(), 1) << "Ctrl+Y redoes";
    // This undo brings the count back to 2 first. Without it the document would already hold 1
    // line, and the check of Ctrl+Shift+Z would pass even if the key did nothing.
    QTest::keyClick(document->tableView(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(document->tableView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document->subtitles()->lineCount(), 1) << "Ctrl+Shift+Z redoes";
    // Undone once more so that the time field part starts with both lines present.
    QTest::keyClick(document->tableView(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();

    // An end typed and applied; Ctrl+Z in the same field then undoes the document.
    clickRow(*document, 0);
    QLineEdit *end = document->ui()->endTimeField;
    QTest::mouseClick(end, Qt::LeftButton);
    QTest::keyClick(end, Qt::Key_Home);
    // From Home, seven steps put the cursor at 00:00:0|2,000, just before the last digit of the
    // seconds. The 9 must replace that 2, not be inserted beside it, to give 00:00:09,000. That
    // end lies past the second line's start at 3 s and is still expected to be applied.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(end, Qt::Key_Right);
    QTest::keyClicks(end, u"9"_qs);
    QTest::keyClick(end, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(document->subtitles()->line(0).ToTime(), u"00:00:09,000");
    // A line edit has an undo of its own for this key. The checks below want the document's step
    // undone instead, and the field showing the restored value.
    QTest::keyClick(end, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(document->subtitles()->line(0).ToTime(), u"00:00:02,000");
    EXPECT_EQ(end->text(), u"00:00:02,000");
}

TEST_F(WindowActions, LineActionsNeedASelectedLine)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(twoLines));
    Ui::Document &ui = *document->ui();
    // Cleared explicitly, so the test does not depend on whether a new window opens with a row
    // selected.
    document->tableView()->clearSelection();
    // The casts give the braced list one element type, which a range-based for needs when the
    // buttons are of different classes.
    for (QWidget *button :
         {static_cast<QWidget *>(ui.removeButton), static_cast<QWidget *>(ui.activeCurrent),
          static_cast<QWidget *>(ui.activeScrollEffect)})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    clickRow(*document, 0);
    for (QWidget *button :
         {static_cast<QWidget *>(ui.removeButton), static_cast<QWidget *>(ui.activeCurrent),
          static_cast<QWidget *>(ui.activeScrollEffect)})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(WindowActions, EscapeAndCtrlWCloseTheHelpWindow)
{
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        HelpView *help = HelpView::showShared();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
        // Closing may delete the window, which would leave a plain pointer dangling. The guarded
        // pointer turns null then, so both a deleted and a merely hidden window pass.
        QPointer<HelpView> watched = help;
        // The key goes to the child that has the focus, as a user's would, and to the window
        // itself only if no child has it.
        QWidget *page = help->focusWidget() ? help->focusWidget() : help;
        QTest::keyClick(page, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
        EXPECT_TRUE(!watched || !watched->isVisible());
        // Reached with a live window if it was hidden or the key failed; closing it keeps the
        // second key's pass from starting with the first one's window.
        if (watched)
            watched->close();
    }
}

TEST_F(WindowActions, StyleCellOffersTheScriptsStylesAndMarksAnUndefinedOne)
{
    QList<LineTimes> lines = twoLines;
    std::unique_ptr<Document> document = showDocumentWith(linesWith(lines));
    StyleList styles = document->subtitles()->arraStyle();
    styles.append({u"Top"_qs, u"Arial,20"_qs});
    // The list is read, extended and set back whole, so Default stays in it ahead of Top.
    document->subtitles()->setStyles(styles);
    SubtitleTableModel *model = document->tableModel();
    const QModelIndex style0 = model->index(0, SubtitleTableModel::StyleColumn);
    EXPECT_FALSE(style0.data(Qt::ToolTipRole).isValid()) << "Default is defined";

    QTableView *table = document->tableView();
    // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not to
    // the table.
    const QPoint cell = table->visualRect(style0).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    // The cell's editor is found through the focus it takes on opening. The cast gives null if
    // something else has the focus, and the test stops there.
    auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    QStringList offered;
    for (int i = 0; i < list->count(); ++i)
        offered.append(list->itemText(i));
    EXPECT_EQ(offered, (QStringList{u"Default"_qs, u"Top"_qs}));
    // One step down goes from Default at index 0 to Top at index 1, and Return commits the choice
    // to the line.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(document->subtitles()->line(0).StyleName(), u"Top");

    // Set straight on the model, since the cell's list offers defined styles only. The cell must
    // then name the missing style in its tooltip and take a colour of its own.
    document->subtitles()->setLineValue(1, SubtitleModel::Property::StyleName, u"Gone"_qs);
    const QModelIndex style1 = model->index(1, SubtitleTableModel::StyleColumn);
    EXPECT_TRUE(style1.data(Qt::ToolTipRole).toString().contains(u"Gone"));
    EXPECT_TRUE(style1.data(Qt::ForegroundRole).isValid());
}

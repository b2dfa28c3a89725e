// The window driven by the keyboard alone: the menus open from their Alt keys, Tab
// goes from the table through the line's fields, and Delete removes lines.
#include "filewindowtest.h"

#include "ui_Document.h"

#include "support/eventually.h"
#include "support/testenvironment.h"
#include "table/subtitletablemodel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QUndoStack>

namespace {

// Opens a three-line file in a shown window and sends it key presses, following their effect
// through the open menu, the widget with the focus, the line count and the undo stack. Each press
// goes to whatever has the focus at that moment, so the steps of a test build on one another and
// their order matters. Where a key takes effect through the event loop, the test waits for the
// result before pressing the next one.
const QByteArray threeLines = "1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
                              "2\r\n00:00:03,000 --> 00:00:04,000\r\ntwo\r\n\r\n"
                              "3\r\n00:00:05,000 --> 00:00:06,000\r\nthree\r\n\r\n";

class KeyboardWindow : public FileWindowTest
{
protected:
    // Presses |key| where the focus is now, as the keyboard would.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Looked up anew for each key, because the key before may have moved the focus. A failed
        // ASSERT leaves only this helper, not the test that called it.
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no widget has the focus";
        QTest::keyClick(focused, Qt::Key(key), modifiers);
    }

    // Null when no popup is open, and also when the open popup is something other than a menu.
    static QMenu *openMenu() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }

    static QString focusName()
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }
};

struct MenuKey
{
    const char *menu;
    int key;
};

} // namespace

TEST_F(KeyboardWindow, EachMenuOpensFromItsAltKey)
{
    Document &document = openShown(u"menus.srt"_qs, threeLines);
    // The key need not be the first letter of the object name: menuLines opens with Alt+S.
    const MenuKey menus[] = {{"menuFile", Qt::Key_F},  {"menuEdit", Qt::Key_E},
                             {"menuLines", Qt::Key_S}, {"menuVideo", Qt::Key_V},
                             {"menuTools", Qt::Key_T}, {"menuHelp", Qt::Key_H}};
    for (const MenuKey &menu : menus) {
        SCOPED_TRACE(menu.menu);
        // Each round starts from the table, wherever the menu before left the focus.
        document.tableView()->setFocus();
        press(menu.key, Qt::AltModifier);
        ASSERT_EVENTUALLY(openMenu() != nullptr, 2000);
        EXPECT_EQ(openMenu()->objectName(), QString::fromLatin1(menu.menu));
        press(Qt::Key_Escape);
        press(Qt::Key_Escape); // the first closes the menu, the second leaves the menu bar
        // The next round must not begin while this menu is open, or openMenu() would report the
        // old one.
        EXPECT_EVENTUALLY(openMenu() == nullptr, 2000);
    }
}

TEST_F(KeyboardWindow, F10OpensTheFirstMenu)
{
    Document &document = openShown(u"f10.srt"_qs, threeLines);
    document.tableView()->setFocus();
    press(Qt::Key_F10);
    ASSERT_EVENTUALLY(openMenu() != nullptr, 2000);
    EXPECT_EQ(openMenu(), document.ui()->menuFile);
    press(Qt::Key_Escape);
}

TEST_F(KeyboardWindow, TabGoesFromTheTableThroughTheLineToSearch)
{
    Document &document = openShown(u"tab.srt"_qs, threeLines);
    document.tableView()->setFocus();
    press(Qt::Key_Down);
    const QStringList expected = {u"startTimeField"_qs, u"endTimeField"_qs, u"subTextView"_qs,
                                  u"searchField"_qs};
    QStringList reached;
    // The whole route is collected before it is compared, so a failure shows every stop and not
    // just the first wrong one.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        press(Qt::Key_Tab);
        reached.append(focusName());
    }
    EXPECT_EQ(reached, expected);
    // Four steps back: from searchField over subTextView, endTimeField and startTimeField to
    // tableView. This also shows that the text box passes Tab and Shift+Tab on instead of typing
    // them.
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focusName(), u"tableView") << "Shift+Tab goes back the same way";
}

// Alt+F opens 文件, Tab reaches the text box, Delete in the table removes the
// selected line as one undo step; the saved file has the two lines left.
TEST_F(KeyboardWindow, KeysAloneOpenAMenuEditAndDeleteALine)
{
    Document &document = openShown(u"keys.srt"_qs, threeLines);
    // The focus may start anywhere in the window; the limit of 20 ends the search if Tab never
    // gets to the table.
    for (int tabs = 0; tabs < 20 && focusName() != u"tableView"; ++tabs)
        press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), u"tableView") << "Tab reaches the table";
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_EVENTUALLY(openMenu() == document.ui()->menuFile, 2000);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    ASSERT_EVENTUALLY(openMenu() == nullptr, 2000);
    ASSERT_EQ(focusName(), u"tableView") << "Escape gives the focus back";

    // Rows count from 0 here: row 0 is current already, so Down goes to row 1, the line "two".
    // Three Tabs then pass the two time fields and reach its text.
    press(Qt::Key_Down); // line 1
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), u"subTextView");
    press(Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), u"!"_qs);
    // With "!" typed at the end the text is "two!"; Home and Delete take off the first letter and
    // leave "wo!".
    press(Qt::Key_Home);
    press(Qt::Key_Delete); // the text box's own Delete: a character, not the line
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(focusName(), u"tableView");
    EXPECT_EQ(document.subtitles()->lineCount(), 3);
    QUndoStack *undo = document.subtitles()->undoStack();
    // Counted after the typing, which has its own place in the undo history, so that the check
    // below sees only what deleting the line adds.
    const int steps = undo->count();

    // Moves on to row 2, "three", which Delete removes; "one" and the edited "wo!" are what the
    // saved file must hold.
    press(Qt::Key_Down); // line 2
    press(Qt::Key_Delete);
    EXPECT_EQ(document.subtitles()->lineCount(), 2);
    EXPECT_EQ(undo->count(), steps + 1);
    EXPECT_EQ(undo->undoText(), u"删除字幕");
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readFileBytes(document.filePath()),
              "1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
              "2\r\n00:00:03,000 --> 00:00:04,000\r\nwo!\r\n\r\n");
}

TEST_F(KeyboardWindow, DeleteInAnOpenCellEditorIsTheEditorsOwn)
{
    Document &document = openShown(u"cell.srt"_qs, threeLines);
    QTableView *table = document.tableView();
    QUndoStack *undo = document.subtitles()->undoStack();
    // Three columns, so that Delete is tried in the editor each of them opens.
    for (int column : {SubtitleTableModel::TextColumn, SubtitleTableModel::StartColumn,
                       SubtitleTableModel::StyleColumn}) {
        SCOPED_TRACE(column);
        table->setFocus();
        table->setCurrentIndex(document.tableModel()->index(0, column));
        press(Qt::Key_F2);
        // Delete must wait until the editor has the focus; sent to the table, it would remove the
        // line.
        ASSERT_EVENTUALLY(QApplication::focusWidget() != table, 2000);
        press(Qt::Key_Delete);
        press(Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(document.subtitles()->lineCount(), 3);
        // Escape throws away what Delete did in the editor, so no undo step may appear.
        EXPECT_EQ(undo->count(), 0);
    }
    table->setFocus();
    table->setCurrentIndex(document.tableModel()->index(0, SubtitleTableModel::TextColumn));
    press(Qt::Key_F2);
    ASSERT_EVENTUALLY(qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr, 2000);
    // Home drops any selection the editor opened with, so Delete takes one character and not the
    // whole text: "one" becomes "ne". Return then commits it, where Escape above gave it up.
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.subtitles()->lineCount(), 3);
    EXPECT_EQ(document.subtitles()->line(0).SubtitleString(), u"ne");
}

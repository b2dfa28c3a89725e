// The 快捷键 dialog, opened from the 工具 menu and used as a user would.
#include "documentwindowdriver.h"
#include "filewindowtest.h"
#include "modaldialog.h"

#include "ui_Document.h"

#include "app/shortcutsettings.h"
#include "model/usersettings.h"

#include <QDesktopServices>
#include <QDialog>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two lines are enough for a join to be visible: after it the count is 1.
const QList<LineTimes> twoLines = {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"one"_qs},
                                   {u"00:00:03,000"_qs, u"00:00:04,000"_qs, u"two"_qs}};

// The three texts differ, so the saved file tells which entry was removed, and the numbers show
// that the rest were renumbered. The line ends are CRLF, as the saved files are compared with
// them.
const QByteArray threeLinesSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
                                 "2\r\n00:00:03,000 --> 00:00:04,000\r\ntwo\r\n\r\n"
                                 "3\r\n00:00:05,000 --> 00:00:06,000\r\nthree\r\n\r\n";

class ShortcutsDialogTest : public FileWindowTest
{
protected:
    // Accepted shortcuts are stored in the user settings, which outlive the windows. Without this
    // a key chosen in one test would still be in force in the next.
    void TearDown() override { UserSettings().clear(); }

    // Gives null when the window has no action of that object name. The tests use the result
    // unchecked, so a renamed action ends in a crash, not in a failed expectation.
    static QAction *action(Document &document, const char *name)
    {
        return document.findChild<QAction *>(QString::fromLatin1(name));
    }

    // Opens the dialog from the 工具 menu and runs |use| on it while it is open.
    static void useDialog(Document &document, std::function<void(QDialog *)> use)
    {
        // The answer has to be registered before the action is triggered below, so that it is
        // waiting when the dialog appears. Callers pass lambdas that capture their locals by
        // reference and read them once this helper returns, so |use| must have run by then.
        answerNextModal([use = std::move(use)](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // |use| has to end the dialog itself, with accept() to apply the changes or reject()
            // to drop them.
            use(dialog);
        });
        QAction *open = nullptr;
        // The entry is looked up by the text a user sees, with its ellipsis, so a changed label
        // makes the lookup fail.
        for (QAction *item : document.ui()->menuTools->actions()) {
            if (item->text() == u"快捷键…")
                open = item;
        }
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_NE(open, nullptr);
        open->trigger();
    }

    // Selects the row whose first column reads |name| with a real click in the middle of that
    // cell. The item's rectangle is in viewport coordinates, so the click goes to the viewport and
    // not to the table. A missing name is recorded as a failure, but the caller continues with
    // whatever row was selected before.
    static void chooseRow(QDialog *dialog, const QString &name)
    {
        auto *table = dialog->findChild<QTableWidget *>(u"shortcutTable"_qs);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == name) {
                QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  table->visualItemRect(table->item(row, 0)).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }

    // Keys pressed in the key field, which takes them once the user pauses.
    static void pressKeys(QKeySequenceEdit *field, QKeyCombination keys)
    {
        // The spy exists before the key is pressed, so the signal can't slip by. The field emits
        // it only after a pause without further keys, which is why the test waits, for at most
        // five seconds, before looking at the result.
        QSignalSpy finished(field, &QKeySequenceEdit::editingFinished);
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        EXPECT_TRUE(finished.wait(5000));
    }

    // The window manager gives the window back its activation when a dialog
    // closes; the offscreen platform does not.
    static void activate(Document &document)
    {
        document.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&document));
    }

    // Gives the action named |name| in the dialog the keys |keys|, and accepts.
    static void chooseKeys(Document &document, const QString &name, QKeyCombination keys)
    {
        useDialog(document, [&name, keys](QDialog *dialog) {
            chooseRow(dialog, name);
            // The row comes first: the key field sets the shortcut of the row that is selected.
            pressKeys(dialog->findChild<QKeySequenceEdit *>(u"shortcutEdit"_qs), keys);
            dialog->accept();
        });
    }

    // Opened without the text flag, so CRLF line ends stay as they are on disk. A file that can't
    // be opened records a failure and gives an empty string.
    QString fileText(const QString &path) const
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    // The second column's text for the action |name|. An empty result means either no shortcut or
    // no such row, so a test for emptiness should first pick the same name with chooseRow, which
    // reports a missing row.
    static QString shownKeys(QDialog *dialog, const QString &name)
    {
        auto *table = dialog->findChild<QTableWidget *>(u"shortcutTable"_qs);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == name)
                return table->item(row, 1)->text();
        }
        return {};
    }
};

} // namespace

TEST_F(ShortcutsDialogTest, RefusesAClashAndAppliesAChoiceToEveryWindow)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(twoLines));
    // Open before the choice is made, so it has to be told of the change; |later| below is opened
    // afterwards and has to find the choice in the settings.
    std::unique_ptr<Document> other = showDocumentWith(linesWith(twoLines));
    QString clash;
    useDialog(*document, [&clash](QDialog *dialog) {
        EXPECT_EQ(shownKeys(dialog, u"合并字幕"_qs), u"Ctrl+J");
        EXPECT_EQ(shownKeys(dialog, u"保存"_qs), u"Ctrl+S") << "every action of the window";
        chooseRow(dialog, u"合并字幕"_qs);
        auto *keys = dialog->findChild<QKeySequenceEdit *>(u"shortcutEdit"_qs);
        pressKeys(keys, Qt::CTRL | Qt::Key_K);
        // Copied out while the dialog is open and before the next keys are tried, so this is the
        // message for Ctrl+K.
        clash = dialog->findChild<QLabel *>(u"shortcutError"_qs)->text();
        EXPECT_EQ(shownKeys(dialog, u"合并字幕"_qs), u"Ctrl+J") << "refused";
        // The same field is used again after the refusal: a clash must not keep the user from
        // choosing free keys for the same row.
        pressKeys(keys, Qt::CTRL | Qt::SHIFT | Qt::Key_M);
        EXPECT_EQ(shownKeys(dialog, u"合并字幕"_qs), u"Ctrl+Shift+M");
        dialog->accept();
    });
    EXPECT_TRUE(clash.contains(u"与「拆分字幕」冲突")) << clash.toStdString();
    const QKeySequence chosen(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    EXPECT_EQ(action(*document, "actionJoinLines")->shortcut(), chosen);
    EXPECT_EQ(action(*other, "actionJoinLines")->shortcut(), chosen) << "every open window";
    std::unique_ptr<Document> later = showDocumentWith(linesWith(twoLines));
    EXPECT_EQ(action(*later, "actionJoinLines")->shortcut(), chosen) << "remembered";

    // Shortcuts go to the active window, so the other two are closed and the first is made active
    // again before any key is pressed.
    later->close();
    other->close();
    document->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document.get()));
    clickRow(*document, 0);
    clickRow(*document, 1, Qt::ShiftModifier);
    // Pressed in the table instead of triggering the action, so the new keys themselves are
    // tested. With both rows selected, the two lines become one.
    QTest::keyClick(document->tableView(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document->subtitles()->lineCount(), 1);
    EXPECT_EQ(document->subtitles()->undoStack()->undoText(), u"合并字幕");
}

TEST_F(ShortcutsDialogTest, ClearingAndCancelling)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(twoLines));
    // The table shows the cleared shortcut at once, but the window's action keeps Ctrl+G because
    // the dialog is rejected: changes stay in the dialog until it is accepted.
    useDialog(*document, [](QDialog *dialog) {
        chooseRow(dialog, u"跳转到行"_qs);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"clearShortcut"_qs), Qt::LeftButton);
        EXPECT_TRUE(shownKeys(dialog, u"跳转到行"_qs).isEmpty());
        dialog->reject();
    });
    EXPECT_EQ(action(*document, "actionGoToLine")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G))
        << "cancelled";

    useDialog(*document, [](QDialog *dialog) {
        chooseRow(dialog, u"跳转到行"_qs);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"clearShortcut"_qs), Qt::LeftButton);
        dialog->accept();
    });
    EXPECT_TRUE(action(*document, "actionGoToLine")->shortcut().isEmpty());

    // Starts from the empty shortcut accepted just before, so the reset has a stored choice to
    // undo.
    useDialog(*document, [](QDialog *dialog) {
        chooseRow(dialog, u"跳转到行"_qs);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"resetShortcut"_qs), Qt::LeftButton);
        dialog->accept();
    });
    EXPECT_EQ(action(*document, "actionGoToLine")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // An accepted default must leave no entry behind, not even the empty one from the previous
    // step.
    EXPECT_FALSE(UserSettings().contains(u"shortcuts/actionGoToLine"_qs))
        << "defaults stored as none";
}

TEST_F(ShortcutsDialogTest, AChosenShortcutForRemovingLinesWorksInTheWindowAndAfterARestart)
{
    Document &document = openShown(u"first.srt"_qs, threeLinesSrt);
    chooseKeys(document, u"删除字幕"_qs, Qt::Key_F6);
    activate(document);
    // Row 1 is "two", so the saved file keeps "one" and "three", and "three" gets number 2.
    clickRow(document, 1);
    QTest::keyClick(document.tableView(), Qt::Key_F6);
    save(document);
    EXPECT_EQ(fileText(document.filePath()),
              QString::fromUtf8("1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
                                "2\r\n00:00:05,000 --> 00:00:06,000\r\nthree\r\n\r\n"));

    documents.clear(); // the program ends; a new window reads the settings
    // No key is chosen for this window, so F6 can work here only if it was read from the settings.
    // |document| went with the cleared list and must not be used from here on.
    Document &later = openShown(u"second.srt"_qs, threeLinesSrt);
    clickRow(later, 0);
    QTest::keyClick(later.tableView(), Qt::Key_F6);
    save(later);
    EXPECT_EQ(fileText(later.filePath()),
              QString::fromUtf8("1\r\n00:00:03,000 --> 00:00:04,000\r\ntwo\r\n\r\n"
                                "2\r\n00:00:05,000 --> 00:00:06,000\r\nthree\r\n\r\n"));
}

TEST_F(ShortcutsDialogTest, NamesUndoAndRedoWithoutTheStepTheyWouldTake)
{
    Document &document = openShown(u"first.srt"_qs, threeLinesSrt);
    clickRow(document, 0);
    // Two removals and one undo leave the stack with one step to undo and one to redo. With an
    // empty stack the names would have no step to carry and the test would show nothing.
    QTest::mouseClick(document.ui()->removeButton, Qt::LeftButton);
    QTest::mouseClick(document.ui()->removeButton, Qt::LeftButton);
    QTest::keyClick(document.tableView(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(document.subtitles()->undoStack()->canUndo());
    ASSERT_TRUE(document.subtitles()->undoStack()->canRedo());
    QStringList names;
    useDialog(document, [&names](QDialog *dialog) {
        auto *table = dialog->findChild<QTableWidget *>(u"shortcutTable"_qs);
        for (int row = 0; row < table->rowCount(); ++row)
            names.append(table->item(row, 0)->text());
        dialog->reject();
    });
    // The list is searched for whole strings, so a name followed by the step's text would not
    // match.
    EXPECT_TRUE(names.contains(u"撤销"_qs)) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(u"重做"_qs)) << names.join(u',').toStdString();
}

// Catches the addresses the window hands to the desktop instead of opening them.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // Qt calls the slot by its name, so "open" must stay a slot of that name and the class needs
    // Q_OBJECT, and with it the moc include at the end.
    OpenedUrls() { QDesktopServices::setUrlHandler(u"file"_qs, this, "open"); }
    // The handler is global to the process, so it is taken off again with the object and later
    // file addresses go to the desktop as usual.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(u"file"_qs); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

TEST_F(ShortcutsDialogTest, AChosenShortcutShowsTheFileInTheFileManager)
{
    Document &document = openShown(u"first.srt"_qs, threeLinesSrt);
    chooseKeys(document, u"在文件管理器中显示"_qs, Qt::Key_F7);
    activate(document);
    const OpenedUrls opened;
    QTest::keyClick(document.tableView(), Qt::Key_F7);
    // The address is that of the folder holding the file, and comparing the whole list also checks
    // that it was opened just once.
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(folder.path())});
}

// Every action the dialog lists answers a shortcut pressed in the window. The
// shortcut is caught before it reaches the action, which is left undone.
class ShortcutCatcher : public QObject
{
public:
    bool caught = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Other events pass through, as the action also gets some when its properties change.
        // Returning true for the shortcut is what keeps the action from running.
        if (event->type() != QEvent::Shortcut)
            return false;
        caught = true;
        return true;
    }
};

TEST_F(ShortcutsDialogTest, EveryListedActionAnswersItsShortcutInTheWindow)
{
    Document &document = openShown(u"first.srt"_qs, threeLinesSrt);
    clickRow(document, 1);
    // Lent to one action at a time. Two actions holding it together would make the key ambiguous.
    const QKeySequence unused(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12);
    for (QAction *action : ShortcutSettings::actionsOf(&document)) {
        const QString name = ShortcutSettings::displayName(action);
        // The whole list is kept, because setShortcut() replaces all the shortcuts of an action
        // that has several.
        const QList<QKeySequence> kept = action->shortcuts();
        const bool wasEnabled = action->isEnabled();
        action->setShortcut(unused);
        // A disabled action would not answer its shortcut. Enabling it for the moment tests
        // whether the key reaches it, whatever the window's present state.
        action->setEnabled(true);
        ShortcutCatcher catcher;
        action->installEventFilter(&catcher);
        QTest::keyClick(document.tableView(), Qt::Key_F12,
                        Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        action->removeEventFilter(&catcher);
        // Put back before the next action borrows the keys.
        action->setShortcuts(kept);
        action->setEnabled(wasEnabled);
        EXPECT_TRUE(catcher.caught) << name.toStdString();
    }
}

#include "shortcutsdialog_widgettest.moc"

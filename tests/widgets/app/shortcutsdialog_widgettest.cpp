// The 快捷键 dialog, opened from the 工具 menu and used as a user would.
#include "documentwindowdriver.h"
#include "modaldialog.h"

#include "ui_Document.h"

#include "model/usersettings.h"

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

// Two lines are the least that can be joined, which the first test does with the chosen shortcut.
const QList<LineTimes> twoLines = {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"one"_qs},
                                   {u"00:00:03,000"_qs, u"00:00:04,000"_qs, u"two"_qs}};

class ShortcutsDialogTest : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }
    // Shortcuts are kept in the user settings, so a changed one would otherwise reach tests that
    // run later.
    void TearDown() override { UserSettings().clear(); }

    // Gives null when no action has that object name.
    static QAction *action(Document &document, const char *name)
    {
        return document.findChild<QAction *>(QString::fromLatin1(name));
    }

    // Opens the dialog from the 工具 menu and runs |use| on it while it is open.
    static void useDialog(Document &document, std::function<void(QDialog *)> use)
    {
        // The answer is armed before the item is triggered, because the trigger returns only when
        // the dialog closes. |use| therefore has to accept or reject the dialog, and what it
        // captures by reference stays valid while it runs.
        answerNextModal([use = std::move(use)](QWidget *modal) {
            auto *dialog = qobject_cast<QDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            use(dialog);
        });
        QAction *open = nullptr;
        for (QAction *item : document.ui()->menuTools->actions()) {
            if (item->text() == u"快捷键…")
                open = item;
        }
        ASSERT_NE(open, nullptr);
        open->trigger();
    }

    static void chooseRow(QDialog *dialog, const QString &name)
    {
        auto *table = dialog->findChild<QTableWidget *>(u"shortcutTable"_qs);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == name) {
                // Item rectangles are in the viewport's coordinates, so the click goes to the
                // viewport and not to the table.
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
        // QKeySequenceEdit waits for further keys before it reports the sequence as finished. The
        // spy is set up before the key press so the signal cannot be missed.
        QSignalSpy finished(field, &QKeySequenceEdit::editingFinished);
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        EXPECT_TRUE(finished.wait(5000));
    }

    // The second column of the action's row. The result is empty both for an action without keys
    // and for a name that is not in the table.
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
    // Opened before the shortcut changes, so it shows whether a window that is already open is
    // updated.
    std::unique_ptr<Document> other = showDocumentWith(linesWith(twoLines));
    QString clash;
    useDialog(*document, [&clash](QDialog *dialog) {
        EXPECT_EQ(shownKeys(dialog, u"合并字幕"_qs), u"Ctrl+J");
        EXPECT_EQ(shownKeys(dialog, u"保存"_qs), u"Ctrl+S") << "every action of the window";
        chooseRow(dialog, u"合并字幕"_qs);
        auto *keys = dialog->findChild<QKeySequenceEdit *>(u"shortcutEdit"_qs);
        // Ctrl+K already belongs to 拆分字幕, so the dialog has to name that action and keep Ctrl+J in
        // the row.
        pressKeys(keys, Qt::CTRL | Qt::Key_K);
        clash = dialog->findChild<QLabel *>(u"shortcutError"_qs)->text();
        EXPECT_EQ(shownKeys(dialog, u"合并字幕"_qs), u"Ctrl+J") << "refused";
        // A free combination in the same field is taken, so a refusal does not block the next try.
        pressKeys(keys, Qt::CTRL | Qt::SHIFT | Qt::Key_M);
        EXPECT_EQ(shownKeys(dialog, u"合并字幕"_qs), u"Ctrl+Shift+M");
        dialog->accept();
    });
    EXPECT_TRUE(clash.contains(u"与「拆分字幕」冲突")) << clash.toStdString();
    const QKeySequence chosen(Qt::CTRL | Qt::SHIFT | Qt::Key_M);
    EXPECT_EQ(action(*document, "actionJoinLines")->shortcut(), chosen);
    EXPECT_EQ(action(*other, "actionJoinLines")->shortcut(), chosen) << "every open window";
    // Opened after the dialog closed, so it can only have the keys from the stored settings.
    std::unique_ptr<Document> later = showDocumentWith(linesWith(twoLines));
    EXPECT_EQ(action(*later, "actionJoinLines")->shortcut(), chosen) << "remembered";

    later->close();
    other->close();
    // Shortcuts work in the active window only, and closing the others does not ensure that this
    // one is active.
    document->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document.get()));
    clickRow(*document, 0);
    clickRow(*document, 1, Qt::ShiftModifier);
    // The new keys must do the action's work and not just be shown: the two selected lines become
    // one, and the undo text names the join.
    QTest::keyClick(document->tableView(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(document->subtitles()->lineCount(), 1);
    EXPECT_EQ(document->subtitles()->undoStack()->undoText(), u"合并字幕");
}

TEST_F(ShortcutsDialogTest, ClearingAndCancelling)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(twoLines));
    useDialog(*document, [](QDialog *dialog) {
        chooseRow(dialog, u"跳转到行"_qs);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"clearShortcut"_qs), Qt::LeftButton);
        // The table shows the cleared keys at once, while the dialog is still open; rejecting it
        // must leave the action with Ctrl+G.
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
    // An action cleared on purpose stays without keys and does not fall back to its default.
    EXPECT_TRUE(action(*document, "actionGoToLine")->shortcut().isEmpty());

    useDialog(*document, [](QDialog *dialog) {
        chooseRow(dialog, u"跳转到行"_qs);
        // The reset starts from the empty shortcut accepted just before, so it has to replace a
        // stored choice.
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"resetShortcut"_qs), Qt::LeftButton);
        dialog->accept();
    });
    EXPECT_EQ(action(*document, "actionGoToLine")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // Going back to the default removes the entry instead of storing Ctrl+G, so "cleared" and
    // "default" stay distinct in the settings.
    EXPECT_FALSE(UserSettings().contains(u"shortcuts/actionGoToLine"_qs))
        << "defaults stored as none";
}

// The 字幕 menu's line operations, used through the window as a user would: keys
// with the table or the text box focused, the menu, the right-click menu, the
// small dialogs.
#include "documentwindowdriver.h"
#include "modaldialog.h"

#include "table/subtitletablemodel.h"

#include "ui_Document.h"
#include "ui_HelpView.h"

#include "model/usersettings.h"
#include "window/helpview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputDialog>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// The starting lines for most tests here. There is a gap between the first two lines and none
// between the last two, and only the middle one has an override tag. Several expected times come
// from its span of 4 to 6 seconds.
const QList<LineTimes> threeLines = {
    {u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"one"_qs},
    {u"00:00:04,000"_qs, u"00:00:06,000"_qs, u"{\\an8}two words"_qs},
    {u"00:00:06,000"_qs, u"00:00:07,000"_qs, u"three"_qs}};

class LineActionsWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Settings and clipboard outlive a test, so both are emptied first. A line copied by an
        // earlier test would otherwise enable 粘贴 in the right-click menu, where one test expects
        // nothing to paste.
        UserSettings().clear();
        QGuiApplication::clipboard()->clear();
        document = showDocumentWith(linesWith(threeLines));
    }

    // Clicks |first| and shift-clicks |last| in the table, which keeps the focus.
    void selectRows(int first, int last)
    {
        clickRow(*document, first);
        // For a single row the shift-click is left out. A failed assertion in this helper, as in
        // press, ends the helper and not the test that called it.
        if (last != first)
            clickRow(*document, last, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), document->tableView());
    }

    // A key where the window's focus is. The window manager gives the window
    // back its activation when a dialog closes; the offscreen platform does not.
    void press(QKeyCombination key)
    {
        if (!QApplication::focusWidget()) {
            // The result of the wait is dropped because the assertion below decides: without a
            // focused widget there is nowhere to send the key.
            document->activateWindow();
            (void)QTest::qWaitForWindowActive(document.get(), 500);
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // The key goes to whichever widget has the focus, so the same call tries a shortcut from
        // the table or from the text box, depending on what the test clicked last.
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const SubtitleModel &line : document->subtitles()->array())
            result.append(line.SubtitleString());
        return result;
    }

    // Types |text| into |widget|, one key per character, CJK too.
    static void type(QWidget *widget, const QString &text)
    {
        ASSERT_NE(widget, nullptr);
        // The character travels as the text of the event with an unknown key, so no key code has
        // to exist for it. That is what lets 甲 be typed into a dialog.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Looked up from the current document at each call, so a test that replaces the document reads
    // the stack of the new one.
    QUndoStack &undo() const { return *document->subtitles()->undoStack(); }

    QAction *action(const char *name) const
    {
        auto *found = document->findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The right-click menu on |row|, as the table builds it.
    QMenu *rightClick(int row)
    {
        DragDropTableView *table = document->tableView();
        // visualRect answers in viewport coordinates, so the event is sent to the viewport and its
        // global position is mapped from there.
        const QPoint at =
            table->visualRect(document->tableModel()->index(row, SubtitleTableModel::TextColumn))
                .center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
        // sendEvent returns after the event has been handled, so the menu can be fetched at once.
        // The caller closes it.
        QApplication::sendEvent(table->viewport(), &click);
        return table->contextMenu();
    }

    // Separators are skipped and the menu's order is kept, so comparing the result with a list
    // checks the order of the items too.
    static QStringList enabledItems(QMenu *menu)
    {
        QStringList items;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled())
                items.append(action->text());
        }
        return items;
    }

    std::unique_ptr<Document> document;
};

// One key pressed with the table focused on a selection: the lines after it, and
// the one undo step it adds.
struct KeyCase
{
    const char *name;
    QKeyCombination key;
    // Rows count from 0 and both ends belong to the selection; equal values select one line.
    int first;
    int last;
    // The name the undo step must carry, which the test also expects after "撤销 " in the undo
    // action's text.
    const char16_t *stepName;
    QStringList texts;
    // Lets the test library print a failing case by its name.
    friend std::ostream &operator<<(std::ostream &out, const KeyCase &c) { return out << c.name; }
};

// Adds the case parameter to the window fixture, so every case gets a fresh document with the same
// three lines.
class LineActionKeys : public LineActionsWindow, public testing::WithParamInterface<KeyCase>
{
};

} // namespace

TEST_P(LineActionKeys, MakeOneNamedStep)
{
    const KeyCase &c = GetParam();
    selectRows(c.first, c.last);
    const QStringList before = texts();
    press(c.key);
    EXPECT_EQ(texts(), c.texts);
    // One step however many lines the key changed: cutting rows 0 and 1 has to come back with the
    // single Ctrl+Z below.
    ASSERT_EQ(undo().count(), 1);
    EXPECT_EQ(undo().undoText(), QString::fromUtf16(c.stepName));
    EXPECT_EQ(document->findChild<QAction *>(u"actionUndo"_qs)->text(),
              u"撤销 "_qs + QString::fromUtf16(c.stepName));
    press(QKeyCombination(Qt::CTRL, Qt::Key_Z));
    EXPECT_EQ(texts(), before);
}

// InsertBefore on row 1 and InsertAfter on row 0 reach the same gap from either side, hence the
// same result. The split repeats {\an8} on both halves and drops the space between them, while
// both joins put a line break between the texts and leave the tag where it was. ClearOverrideTags
// selects all three lines though only the middle one has a tag.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineActionKeys,
    testing::Values(KeyCase{"InsertBefore",
                            Qt::CTRL | Qt::SHIFT | Qt::Key_I,
                            1,
                            1,
                            u"在前面插入",
                            {u"one"_qs, u""_qs, u"{\\an8}two words"_qs, u"three"_qs}},
                    KeyCase{"InsertAfter",
                            Qt::CTRL | Qt::Key_I,
                            0,
                            0,
                            u"在后面插入",
                            {u"one"_qs, u""_qs, u"{\\an8}two words"_qs, u"three"_qs}},
                    KeyCase{"Cut", Qt::CTRL | Qt::Key_X, 0, 1, u"剪切", {u"three"_qs}},
                    KeyCase{"SplitInTheMiddle",
                            Qt::CTRL | Qt::Key_K,
                            1,
                            1,
                            u"拆分字幕",
                            {u"one"_qs, u"{\\an8}two"_qs, u"{\\an8}words"_qs, u"three"_qs}},
                    KeyCase{"Join",
                            Qt::CTRL | Qt::Key_J,
                            1,
                            2,
                            u"合并字幕",
                            {u"one"_qs, u"{\\an8}two words\r\nthree"_qs}},
                    KeyCase{"JoinBilingual",
                            Qt::CTRL | Qt::SHIFT | Qt::Key_J,
                            0,
                            1,
                            u"合并为双语",
                            {u"one\r\n{\\an8}two words"_qs, u"three"_qs}},
                    KeyCase{"ClearOverrideTags",
                            Qt::CTRL | Qt::ALT | Qt::Key_C,
                            0,
                            2,
                            u"清除特效标签",
                            {u"one"_qs, u"two words"_qs, u"three"_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LineActionsWindow, CopyAndPasteKeysInTheTableMoveLines)
{
    selectRows(0, 1);
    press(QKeyCombination(Qt::CTRL, Qt::Key_C));
    // The clipboard holds SRT text: number, times, text and a blank line, with CRLF ends. The
    // prefix stops after the number of the second block, which shows that both lines were copied.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
        u"1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n2\r\n"))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(undo().count(), 0) << "copying changes nothing";

    // Pasting goes after the current line. With the last row clicked, the two copies become rows 3
    // and 4.
    clickRow(*document, 2);
    press(QKeyCombination(Qt::CTRL, Qt::Key_V));
    EXPECT_EQ(texts(), (QStringList{u"one"_qs, u"{\\an8}two words"_qs, u"three"_qs, u"one"_qs,
                                    u"{\\an8}two words"_qs}));
    EXPECT_EQ(undo().undoText(), u"粘贴");
    EXPECT_EQ(undo().count(), 1);
    EXPECT_EQ(document->selectedRows(), (std::vector<int>{3, 4})) << "the pasted lines";
    // Row 4 shows number 5: numbers follow the position in the table, not the 1 and 2 in the
    // pasted text.
    EXPECT_EQ(document->tableModel()->index(4, SubtitleTableModel::NumberColumn).data(), u"5"_qs);
}

TEST_F(LineActionsWindow, PastesAssEventRowsFromAnotherProgram)
{
    QGuiApplication::clipboard()->setText(
        u"Dialogue: 0,0:00:09.00,0:00:10.50,Sign,甲,0,0,0,,粘贴的\\N一行"_qs);
    // The pasted line becomes row 1, right after the clicked one, although it starts at 9 seconds
    // and the next line at 4: pasting does not sort.
    clickRow(*document, 0);
    press(QKeyCombination(Qt::CTRL, Qt::Key_V));
    ASSERT_EQ(document->subtitles()->lineCount(), 4);
    const SubtitleModel &pasted = document->subtitles()->line(1);
    EXPECT_EQ(pasted.SubtitleString(), u"粘贴的\r\n一行");
    EXPECT_EQ(pasted.StyleName(), u"Sign");
    EXPECT_EQ(pasted.actor(), u"甲");
    // ASS counts hundredths of a second, so 10.50 is read as 10,500 in milliseconds.
    EXPECT_EQ(pasted.ToTime(), u"00:00:10,500");

    QTemporaryDir folder;
    const QString path = folder.filePath(u"pasted.ass"_qs);
    // Saving goes the other way: the CRLF in the text becomes \N again, 10,500 becomes 10.50, and
    // the margins pasted as 0 are written with four digits.
    ASSERT_TRUE(document->saveToPath(path, SubtitleFormat::Ass));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(saved.contains(
        u"Dialogue: 0,0:00:09.00,0:00:10.50,Sign,甲,0000,0000,0000,,粘贴的\\N一行\r\n"))
        << saved.toStdString();
}

TEST_F(LineActionsWindow, TheTextBoxKeepsItsOwnCopyAndPaste)
{
    clickRow(*document, 0);
    LineTextBox *box = document->ui()->subTextView;
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"one") << "the box's text, not a line";
    // End drops the selection made by Ctrl+A. Otherwise the paste would replace "one" with itself
    // and the text would not show whether anything was pasted.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), u"oneone");
    // Still three lines: Ctrl+V stayed in the box and did not also paste a line into the table.
    EXPECT_EQ(document->subtitles()->lineCount(), 3);
}

TEST_F(LineActionsWindow, SplitsAtTheTextBoxCursor)
{
    clickRow(*document, 1);
    LineTextBox *box = document->ui()->subTextView;
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Home);
    // The tag takes six of the eight steps, since the cursor moves through it like any other text.
    for (int i = 0; i < 8; ++i) // after "{\an8}tw"
        QTest::keyClick(box, Qt::Key_Right);
    // The box still has the focus, so its cursor decides the place. From the table the same key
    // splits this line between its two words instead.
    press(QKeyCombination(Qt::CTRL, Qt::Key_K));
    EXPECT_EQ(texts(),
              (QStringList{u"one"_qs, u"{\\an8}tw"_qs, u"{\\an8}o words"_qs, u"three"_qs}));
    const QList<LineTimes> times = timesOf(*document);
    // Two of the eight visible characters on the left: a quarter of two seconds.
    EXPECT_EQ(times[1].to, u"00:00:04,500");
    // The right part starts exactly where the left one ends, so the split leaves neither gap nor
    // overlap.
    EXPECT_EQ(times[2].from, u"00:00:04,500");
    EXPECT_EQ(undo().count(), 1);
}

// A split that would leave a line with nothing to show changes nothing and says why.
TEST_F(LineActionsWindow, SplitOfALineTooShortIsRefused)
{
    // The second text is seven characters long but shows only one, so the tag must not count
    // towards what can be split.
    for (const QString &text : {u"一"_qs, u"{\\an8}x"_qs}) {
        SCOPED_TRACE(text.toStdString());
        document = showDocumentWith(linesWith({{u"00:00:01,000"_qs, u"00:00:02,000"_qs, text}}));
        clickRow(*document, 0);
        press(QKeyCombination(Qt::CTRL, Qt::Key_K));
        EXPECT_EQ(texts(), QStringList{text});
        EXPECT_EQ(timesOf(*document).at(0).to, u"00:00:02,000");
        EXPECT_EQ(undo().count(), 0);
        EXPECT_TRUE(document->statusBar()->currentMessage().contains(u"无法拆分"))
            << document->statusBar()->currentMessage().toStdString();
    }
}

TEST_F(LineActionsWindow, SortsOnlyWhenOutOfOrder)
{
    // The three lines already stand in order of their start times, so the key must add no undo
    // step, only a message.
    selectRows(0, 0);
    press(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_T));
    EXPECT_EQ(undo().count(), 0);
    EXPECT_TRUE(document->statusBar()->currentMessage().contains(u"无需排序"));

    // Moves the start of "one" to 5 seconds, between the 4 of the second line and the 6 of the
    // third, so sorting has to swap the first two rows.
    document->subtitles()->setLineValueAsOwnStep(0, SubtitleModel::Property::FromTime,
                                                 u"00:00:05,000"_qs);
    clickRow(*document, 0);
    press(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_T));
    EXPECT_EQ(texts(), (QStringList{u"{\\an8}two words"_qs, u"one"_qs, u"three"_qs}));
    EXPECT_EQ(undo().undoText(), u"按开始时间排序");
    EXPECT_EQ(document->currentRow(), 1) << "the current line is followed";
}

TEST_F(LineActionsWindow, GoesToALineByNumberOrTime)
{
    selectRows(0, 0);
    // A bare number is a line number, so 3 is row 2. The others are times: 5 seconds falls within
    // the second line, 4 to 6, and 1.5 seconds within the first, 1 to 2.
    for (const auto &[typed, row] :
         {std::pair{u"3"_qs, 2}, std::pair{u"0:05"_qs, 1}, std::pair{u"00:00:01,500"_qs, 0}}) {
        // Set up before the key is pressed, because press does not return while the dialog is
        // open; the answer runs from a timer inside the dialog's own event loop.
        answerNextModal([typed](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), typed);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        press(QKeyCombination(Qt::CTRL, Qt::Key_G));
        EXPECT_EQ(document->currentRow(), row) << typed.toStdString();
    }
    EXPECT_EQ(undo().count(), 0);
}

TEST_F(LineActionsWindow, SetsTheStyleActorAndEffectOfTheSelectedLines)
{
    StyleList styles = document->subtitles()->arraStyle();
    styles.append({u"Sign"_qs, u",Arial,30"_qs});
    document->subtitles()->setStyles(styles);
    selectRows(0, 1);
    answerNextModal([](QWidget *modal) {
        auto *list = modal->findChild<QComboBox *>();
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->isEditable()) << "only the script's styles";
        // Sign was appended to the script's styles, and one step down from the entry first shown
        // has to reach it.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), u"Sign");
        QTest::keyClick(modal, Qt::Key_Return);
    });
    press(QKeyCombination(Qt::CTRL | Qt::ALT, Qt::Key_S));
    EXPECT_EQ(document->subtitles()->line(0).StyleName(), u"Sign");
    EXPECT_EQ(document->subtitles()->line(1).StyleName(), u"Sign");
    EXPECT_EQ(document->subtitles()->line(2).StyleName(), u"Default");
    EXPECT_EQ(undo().undoText(), u"设置样式");

    // The selection made above is not repeated, so it has to outlast each dialog for the later
    // keys to act on the same two lines.
    for (const auto &[key, typed] :
         {std::pair{Qt::Key_A, u"甲"_qs}, std::pair{Qt::Key_E, u"Banner;5"_qs}}) {
        answerNextModal([typed](QWidget *modal) {
            type(modal->findChild<QLineEdit *>(), typed);
            QTest::keyClick(modal, Qt::Key_Return);
        });
        press(QKeyCombination(Qt::CTRL | Qt::ALT, key));
    }
    EXPECT_EQ(document->subtitles()->line(1).actor(), u"甲");
    EXPECT_EQ(document->subtitles()->line(1).CurrentScroll(), u"Banner;5");
    EXPECT_FALSE(document->subtitles()->line(2).hasActor());
    // One step each for style, actor and effect, though two lines changed each time. The styles
    // set at the start add none, which is why the actor is step 1 and the effect step 2.
    EXPECT_EQ(undo().count(), 3);
    EXPECT_EQ(undo().text(1), u"设置说话人");
    EXPECT_EQ(undo().text(2), u"设置特效");
}

TEST_F(LineActionsWindow, TheLinesMenuSitsBeforeTheToolsMenuAndActs)
{
    const QList<QAction *> menus = document->menuBar()->actions();
    QStringList titles;
    // Cuts a mnemonic such as "(&T)" off the end of a title, so that the bare words can be
    // compared.
    for (QAction *menu : menus)
        titles.append(menu->text().remove(QRegularExpression(uR"(\(&\w\)$)"_qs)));
    EXPECT_EQ(titles.indexOf(u"字幕"_qs) + 1, titles.indexOf(u"工具"_qs));
    auto *menu = document->findChild<QMenu *>(u"menuLines"_qs);
    ASSERT_NE(menu, nullptr);
    QAction *join = nullptr;
    for (QAction *item : menu->actions()) {
        if (item->text() == u"合并字幕")
            join = item;
    }
    ASSERT_NE(join, nullptr);
    EXPECT_EQ(join->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J)) << "shown in the menu";
    selectRows(0, 2);
    join->trigger();
    EXPECT_EQ(texts(), QStringList{u"one\r\n{\\an8}two words\r\nthree"_qs});
    // The joined line ends where the last of the three ended.
    EXPECT_EQ(timesOf(*document).front().to, u"00:00:07,000");
    EXPECT_NE(document->findChild<QToolBar *>(u"lineToolBar"_qs), nullptr);
}

TEST_F(LineActionsWindow, RightClickMenuEnablesWhatCanAct)
{
    // No row is selected beforehand: the right click alone has to make row 1 the line that the
    // menu acts on.
    QMenu *menu = rightClick(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->title().isEmpty()) << "no title line";
    EXPECT_EQ(enabledItems(menu),
              (QStringList{u"在前面插入"_qs, u"在后面插入"_qs, u"复制字幕"_qs, u"剪切"_qs,
                           u"拆分字幕"_qs, u"设置样式…"_qs, u"设置说话人…"_qs, u"设置特效…"_qs,
                           u"删除特效指令"_qs, u"删除字幕"_qs}))
        << "nothing to paste, one line, an unsaved document";
    menu->close();

    // Any text on the clipboard enables pasting, even an "x" that is no subtitle format.
    QGuiApplication::clipboard()->setText(u"x"_qs);
    selectRows(1, 2);
    // The click falls inside the selection and must keep both rows selected, or the joins would be
    // disabled. Splitting needs a single line and is off.
    menu = rightClick(2);
    const QStringList enabled = enabledItems(menu);
    EXPECT_TRUE(enabled.contains(u"粘贴"_qs));
    EXPECT_TRUE(enabled.contains(u"合并字幕"_qs));
    EXPECT_TRUE(enabled.contains(u"合并为双语"_qs));
    EXPECT_FALSE(enabled.contains(u"拆分字幕"_qs));
    EXPECT_FALSE(enabled.contains(u"在文件管理器中显示"_qs));
    menu->close();

    QTemporaryDir folder;
    ASSERT_TRUE(document->saveToPath(folder.filePath(u"a.srt"_qs), SubtitleFormat::Srt));
    selectRows(0, 0);
    // Ctrl-click adds row 2 to row 0 and leaves row 1 out, so two lines are selected that are not
    // neighbours.
    clickRow(*document, 2, Qt::ControlModifier);
    menu = rightClick(2);
    EXPECT_TRUE(enabledItems(menu).contains(u"在文件管理器中显示"_qs)) << "a saved file";
    EXPECT_FALSE(enabledItems(menu).contains(u"合并字幕"_qs)) << "lines 1 and 3 are not a run";
    menu->close();
}

TEST_F(LineActionsWindow, RemovingOverrideTagsFromTheRightClickMenu)
{
    selectRows(1, 2);
    QMenu *menu = rightClick(1);
    for (QAction *item : menu->actions()) {
        if (item->text() == u"删除特效指令")
            item->trigger();
    }
    // Triggering an action from code does not close the menu, as a click would.
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), (QStringList{u"one"_qs, u"two words"_qs, u"three"_qs}));
    // The item is worded differently from this undo name, which is the one the Ctrl+Alt+C key
    // leaves as well.
    EXPECT_EQ(undo().undoText(), u"清除特效标签");
}

TEST_F(LineActionsWindow, SplitAndBilingualJoinAreSaved)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"lines.srt"_qs);
    selectRows(1, 1);
    // The split falls after "two", three of the eight visible letters: 3/8 of two seconds is 0.75,
    // so the boundary lies at 4,750.
    press(QKeyCombination(Qt::CTRL, Qt::Key_K));
    selectRows(0, 1);
    // Joins "one" with the left half only. The result runs from 1,000 to 4,750, across the former
    // gap, and the right half stays a line of its own.
    press(QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_J));
    ASSERT_TRUE(document->saveToPath(path, SubtitleFormat::Srt));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is compared, so numbering from 1 to 3, CRLF ends and the tags kept in SRT
    // text are checked together.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"1\r\n00:00:01,000 --> 00:00:04,750\r\none\r\n{\\an8}two\r\n\r\n"
              "2\r\n00:00:04,750 --> 00:00:06,000\r\n{\\an8}words\r\n\r\n"
              "3\r\n00:00:06,000 --> 00:00:07,000\r\nthree\r\n\r\n"_qs);
}

TEST_F(LineActionsWindow, TheHelpListsEveryLineActionWithItsKeys)
{
    HelpView *help = HelpView::showShared();
    const QString text = help->ui()->helpText->toPlainText();
    help->close();
    auto *menu = document->findChild<QMenu *>(u"menuLines"_qs);
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QString name = action->text();
        // The help names an action without the ellipsis that its menu text may carry.
        name.remove(u'…');
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
        // The native form is how the platform writes the keys, so the help has to spell them that
        // way too.
        const QString keys = action->shortcut().toString(QKeySequence::NativeText);
        EXPECT_TRUE(text.contains(keys)) << name.toStdString() << ' ' << keys.toStdString();
    }
    EXPECT_TRUE(text.contains(u"快捷键…"_qs));
}

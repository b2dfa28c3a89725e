// The table's columns for an ASS event's layer, actor and margins: editing their
// cells, and showing or hiding them from the header; the time columns' widths.
#include "filewindowtest.h"
#include "menuclicks.h"

#include "support/testenvironment.h"
#include "table/subtitletablemodel.h"
#include "ui_Document.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>
#include <QUndoStack>

namespace {

// The Name field is empty, the layer is 0 and the margins are 0000, so each saved row expected by
// the edit test differs from this one in a single field.
const QByteArray script = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
                          "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                          "Effect, Text\r\n"
                          "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,hi\r\n";

// Same order as optionalColumns. The menu test compares this list with the menu's entries one by
// one, so a reordered menu fails as well as a renamed one.
const QStringList optionalTitles = {u"层"_qs, u"说话人"_qs, u"左边距"_qs, u"右边距"_qs,
                                    u"垂直边距"_qs};
// shownColumns() reports its flags in this order, and they are compared directly with the menu's
// check marks, so the order has to match that of the menu.
constexpr int optionalColumns[] = {SubtitleTableModel::LayerColumn, SubtitleTableModel::ActorColumn,
                                   SubtitleTableModel::MarginLColumn,
                                   SubtitleTableModel::MarginRColumn,
                                   SubtitleTableModel::MarginVColumn};

class TableColumns : public FileWindowTest
{
protected:
    // Sends the context menu event straight to the header's viewport and then looks up the open
    // popup. This works because the menu opens without blocking: sendEvent has to return before
    // the lookup runs.
    static QMenu *rightClickHeader(Document &document)
    {
        QHeaderView *header = document.tableView()->horizontalHeader();
        // A point 5 pixels into the first section and halfway down, in the viewport's coordinates.
        // The event carries the global position too, hence the mapping below.
        const QPoint at(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &click);
        // Null when no popup is open or the popup is not a QMenu, so a caller can assert on the
        // result.
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    // One flag per entry of optionalColumns, true when shown: {true, false, false, false, true}
    // means that the layer and the vertical margin are visible and the other three are hidden.
    static std::vector<bool> shownColumns(Document &document)
    {
        std::vector<bool> shown;
        for (int column : optionalColumns)
            shown.push_back(!document.tableView()->isColumnHidden(column));
        return shown;
    }

    // Shows |column| from the header menu when it is hidden.
    static void showColumn(Document &document, int column)
    {
        // The menu entry toggles its column, so clicking it for a column already shown would hide
        // it.
        if (!document.tableView()->isColumnHidden(column))
            return;
        // The entry is looked up by the model's own header text, so the menu and the header have
        // to use the same wording.
        clickMenuItem(
            rightClickHeader(document),
            document.tableModel()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on.
        ASSERT_FALSE(document.tableView()->isColumnHidden(column));
        // The offscreen platform leaves no window active once a popup closes, as a
        // desktop would; the window's shortcuts need it back.
        document.activateWindow();
        (void)QTest::qWaitForWindowActive(&document);
    }

    // Double-clicks the first row's cell in |column|, replaces its text with |typed|
    // (digits from the keyboard, other text from the input method) and presses Return.
    static void editCell(Document &document, int column, const QString &typed)
    {
        QTableView *table = document.tableView();
        // visualRect gives viewport coordinates, which is why the clicks below go to the viewport
        // and not to the table. The column has to be visible by now, or there is no cell to hit.
        const QPoint at = table->visualRect(document.tableModel()->index(0, column)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Selecting the old text makes the typing replace it: 3 typed over 0 gives 3, not 03 or
        // 30.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // The first character alone picks the route, so the text must not be empty.
        if (typed.front().isDigit()) {
            QTest::keyClicks(editor, typed);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(editor, &commit);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits Return once back in the event loop, and the edit's
        // undo step closes once back there again.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

// Each case opens its own file, so its undo stack starts empty and a count of 1 can only come from
// the edit under test. The five accepted values are followed through edit, save and undo; the two
// refused ones must leave no trace.
TEST_F(TableColumns, EachCellEditIsSavedAndUndoneAsOneStep)
{
    const struct
    {
        int column;
        const char16_t *typed;
        const char16_t *savedRow; // nullptr: the cell refuses it
    } cases[] = {
        {SubtitleTableModel::LayerColumn, u"3",
         u"Dialogue: 3,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,hi"},
        {SubtitleTableModel::ActorColumn, u"小明",
         u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,小明,0000,0000,0000,,hi"},
        {SubtitleTableModel::MarginLColumn, u"12",
         u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0012,0000,0000,,hi"},
        {SubtitleTableModel::MarginRColumn, u"7",
         u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0007,0000,,hi"},
        {SubtitleTableModel::MarginVColumn, u"120",
         u"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0120,,hi"},
        {SubtitleTableModel::LayerColumn, u"40000", nullptr},
        {SubtitleTableModel::MarginVColumn, u"70000", nullptr},
    };
    // Numbered names (1.ass, 2.ass and so on) keep a case from meeting the file that an earlier
    // one saved.
    int fileNumber = 0;
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const QString name = QString::number(++fileNumber) + u".ass"_qs;
        Document &document = openShown(name, script);
        showColumn(document, c.column);
        const QModelIndex cell = document.tableModel()->index(0, c.column);
        const QString before = cell.data(Qt::EditRole).toString();
        QUndoStack *undo = document.subtitles()->undoStack();

        editCell(document, c.column, typed);

        // A refused value leaves the old text in the cell and records no step, so there is nothing
        // to save or undo.
        if (!c.savedRow) {
            EXPECT_EQ(cell.data(Qt::EditRole).toString(), before);
            EXPECT_EQ(undo->count(), 0);
            continue;
        }
        // The cell holds the number as typed, while the file pads margins to four digits: 12 is
        // saved as 0012 and 120 as 0120, but layer 3 stays 3.
        EXPECT_EQ(cell.data(Qt::EditRole).toString(), typed);
        ASSERT_EQ(undo->count(), 1);
        EXPECT_EQ(undo->undoText(), u"编辑章节");
        save(document);
        const QString saved = QString::fromUtf8(readFileBytes(folder.filePath(name)));
        EXPECT_TRUE(saved.contains(QString::fromUtf16(c.savedRow))) << saved.toStdString();

        QTest::keyClick(document.tableView(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(cell.data(Qt::EditRole).toString(), before);
        // The index is checked here, not the count: an undone step stays on the stack for redo, so
        // the count is still 1.
        EXPECT_EQ(undo->index(), 0);
    }
}

TEST_F(TableColumns, HeaderMenuShowsAndHidesColumnsAndNewWindowsKeepTheChoice)
{
    Document &first = openShown(u"a.ass"_qs, script);
    EXPECT_EQ(shownColumns(first), (std::vector<bool>{true, true, false, false, false}))
        << "a script shows its layers and actors";

    QMenu *menu = rightClickHeader(first);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    std::vector<bool> checked;
    for (QAction *action : menu->actions()) {
        titles.append(action->text());
        checked.push_back(action->isChecked());
    }
    EXPECT_EQ(titles, optionalTitles);
    EXPECT_EQ(checked, shownColumns(first));
    // From {true, true, false, false, false} this click turns the second flag off and the next one
    // turns the fifth on. The menu is opened anew for the second click, because choosing an entry
    // closes it.
    clickMenuItem(menu, u"说话人"_qs);
    clickMenuItem(rightClickHeader(first), u"垂直边距"_qs);
    EXPECT_EQ(shownColumns(first), (std::vector<bool>{true, false, false, false, true}));

    Document &second = openShown(u"b.ass"_qs, script);
    EXPECT_EQ(shownColumns(second), (std::vector<bool>{true, false, false, false, true}));

    Document &srt = openShown(u"c.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\nhi\r\n\r\n");
    EXPECT_EQ(shownColumns(srt), (std::vector<bool>{false, false, false, false, false}))
        << "an SRT file keeps none of them; the choice made for scripts is not its";
}

// A larger interface font, set before a window opens or while it is open, widens the
// time columns and the time fields to show the whole time.
TEST_F(TableColumns, TimeColumnsFitTheirTextAtLargerFonts)
{
    const QFont original = QApplication::font();
    const auto timesFit = [](Document &document) {
        QAbstractItemView *table = document.tableView();
        for (int column : {SubtitleTableModel::StartColumn, SubtitleTableModel::EndColumn}) {
            const int needed = table->sizeHintForColumn(column);
            EXPECT_GE(document.tableView()->columnWidth(column), needed) << "column " << column;
        }
        // A field too narrow for its text scrolls it: from the start to the end of
        // the text the cursor then moves less than the text is wide.
        Ui::Document &ui = *document.ui();
        for (QLineEdit *field : {static_cast<QLineEdit *>(ui.startTimeField),
                                 static_cast<QLineEdit *>(ui.endTimeField),
                                 static_cast<QLineEdit *>(ui.textShiftTime)}) {
            QCoreApplication::processEvents(); // the layout gives the fields their widths
            field->setText(u"00:00:01,000"_qs);
            const auto cursorAt = [field](bool atEnd) {
                atEnd ? field->end(false) : field->home(false);
                field->repaint(); // where the field scrolls its text
                return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            };
            const int start = cursorAt(false);
            EXPECT_GE(cursorAt(true) - start,
                      field->fontMetrics().horizontalAdvance(field->text()) - 1)
                << field->objectName().toStdString();
        }
    };
    Document &open = openShown(u"open.ass"_qs, script);
    for (int points : {13, 20}) {
        SCOPED_TRACE(points);
        QFont larger = original;
        larger.setPointSize(points);
        QApplication::setFont(larger);
        QCoreApplication::processEvents();
        timesFit(open);
        timesFit(openShown(u"new%1.ass"_qs.arg(points), script));
    }
    QApplication::setFont(original);
}

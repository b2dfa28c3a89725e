// The table's time cells: the time field's rule, only whole times, no end before
// its start, and a start that moves the scope as the start field does.
#include "documentwindowdriver.h"

#include "ui_Document.h"

#include "model/usersettings.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// The gaps leave room to move a time without touching its neighbours. The last line lasts three
// seconds, so a kept duration can be told from a default of one.
const QList<LineTimes> threeLines = {{u"00:00:01,000"_qs, u"00:00:02,000"_qs},
                                     {u"00:00:05,000"_qs, u"00:00:06,000"_qs},
                                     {u"00:00:10,000"_qs, u"00:00:13,000"_qs}};

// Double-clicks a cell, types the keys into its editor and presses Return.
void typeIntoCell(Document &document, int row, int column, const QString &keys, int cursor = 0)
{
    QTableView *table = document.tableView();
    const QRect cell = table->visualRect(document.tableModel()->index(row, column));
    // A plain click comes first, as a user's double-click would begin, and the double-click then
    // opens the editor, which is found through the keyboard focus.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell opened an editor";
    editor->setCursorPosition(cursor);
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return is committed in one pass of the event loop and the undo step closes in the next, so
    // both passes are needed before times or steps are checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

const QString refusedEnd = QStringLiteral("结束时间不能早于开始时间");

class TimeCells : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }
};

} // namespace

TEST_F(TimeCells, KeepTheTimeShapeWhileTyping)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(threeLines));
    // The keys that once stored "0001100:01:03,000".
    typeIntoCell(*document, 0, SubtitleTableModel::EndColumn, u"0001100"_qs);
    // Digits overwrite the field from its start and step over the colons and the comma: 0001100
    // over 00:00:02,000 gives 00:01:10,000, the last 0 landing on the first millisecond digit.
    const QString end = document->subtitles()->line(0).ToTime();
    EXPECT_EQ(end.size(), 12) << end.toStdString();
    EXPECT_EQ(end, u"00:01:10,000");
}

TEST_F(TimeCells, EndBeforeItsStartIsRefused)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(threeLines));
    // Position 7 is the last digit of the seconds, so 6 s becomes 4 s, before the line's start at
    // 5 s.
    typeIntoCell(*document, 1, SubtitleTableModel::EndColumn, u"4"_qs, 7); // 00:00:04,000
    EXPECT_EQ(timesOf(*document), threeLines);
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
    EXPECT_EQ(document->statusBar()->currentMessage(), refusedEnd);
    // Cleared so that the message checked at the end must come from the second refusal.
    document->statusBar()->clearMessage();

    // The end field below the table follows the same rule.
    clickRow(*document, 1);
    QLineEdit *field = document->ui()->endTimeField;
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_Home);
    // Seven steps from Home, the colons included, put the cursor before the 6 of 00:00:06,000.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClicks(field, u"4"_qs);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(timesOf(*document), threeLines);
    // The refused text is replaced by the end the line still has.
    EXPECT_EQ(field->text(), u"00:00:06,000");
    EXPECT_EQ(document->statusBar()->currentMessage(), refusedEnd);
}

TEST_F(TimeCells, TypedStartMovesTheLaterLinesAsTheStartFieldDoes)
{
    std::unique_ptr<Document> document = showDocumentWith(linesWith(threeLines));
    // The edited line moves with its end, 6 s to 8 s, and the third line moves by the same two
    // seconds. The first line, above the edit, stays.
    typeIntoCell(*document, 1, SubtitleTableModel::StartColumn, u"7"_qs, 7); // 5 s becomes 7 s
    const QList<LineTimes> expected = {{u"00:00:01,000"_qs, u"00:00:02,000"_qs},
                                       {u"00:00:07,000"_qs, u"00:00:08,000"_qs},
                                       {u"00:00:12,000"_qs, u"00:00:15,000"_qs}};
    EXPECT_EQ(timesOf(*document), expected);
    // All moved lines belong to one step, so a single undo brings back every time.
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 1);
    document->subtitles()->undo();
    EXPECT_EQ(timesOf(*document), threeLines);
}

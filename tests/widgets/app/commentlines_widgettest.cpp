// Comment lines in the window: the 设为注释/取消注释 toggle, how they look, and
// that search and time shifting reach them like any other line.
#include "documentwindowdriver.h"
#include "filewindowtest.h"

#include "ui_Document.h"

#include "support/testenvironment.h"

#include <QFont>
#include <QUndoStack>

namespace {

// The second row is a comment already, so rows 0 and 1 together make a mixed selection, and row 2
// shows whether a toggle strays outside it.
const QByteArray threeLines =
    "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,one\r\n"
    "Comment: 0,0:00:03.00,0:00:04.00,Default,,0000,0000,0000,,note\r\n"
    "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0000,0000,0000,,three\r\n";

class CommentLines : public FileWindowTest
{
protected:
    // One mark a line in document order, true for a comment, so one comparison covers the whole
    // document.
    static std::vector<bool> comments(const Document &document)
    {
        std::vector<bool> marks;
        for (const SubtitleModel &line : document.subtitles()->array())
            marks.push_back(line.isComment());
        return marks;
    }

    // Sends the shortcut to the table, where the tests make the selection that the toggle acts on.
    static void toggle(Document &document)
    {
        QTest::keyClick(document.tableView(), Qt::Key_Slash, Qt::ControlModifier);
    }
};

} // namespace

TEST_F(CommentLines, CtrlSlashTogglesTheSelectedLinesAsOneStepSavedAsCommentRows)
{
    Document &document = openShown(u"a.ass"_qs, threeLines);
    QUndoStack *undo = document.subtitles()->undoStack();
    clickRow(document, 0);
    clickRow(document, 1, Qt::ShiftModifier);

    toggle(document);
    EXPECT_EQ(comments(document), (std::vector<bool>{true, true, false}))
        << "a selection not all comments becomes comments";
    // Two lines are selected but one step is made; the undo checks below count on it.
    ASSERT_EQ(undo->count(), 1);
    EXPECT_EQ(undo->undoText(), u"设为注释");
    // Saved between the toggles, while row 0 is a comment: its Dialogue row must come out as a
    // Comment row with the other fields as they were.
    save(document);
    const QString saved = QString::fromUtf8(readFileBytes(folder.filePath(u"a.ass"_qs)));
    EXPECT_TRUE(saved.contains(u"Comment: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,one\r\n"
                               u"Comment: 0,0:00:03.00,0:00:04.00,Default,,0000,0000,0000,,note\r\n"
                               u"Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0000,0000,0000,,three"))
        << saved.toStdString();

    toggle(document);
    EXPECT_EQ(comments(document), (std::vector<bool>{false, false, false}))
        << "a selection of comments only becomes lines again";
    EXPECT_EQ(undo->undoText(), u"取消注释");

    // The first undo takes back the second toggle. The next one must bring back false, true,
    // false: row 1 was a comment before either toggle, so clearing both rows would be wrong.
    QTest::keyClick(document.tableView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(comments(document), (std::vector<bool>{true, true, false}));
    QTest::keyClick(document.tableView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(comments(document), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(undo->index(), 0);
}

TEST_F(CommentLines, ACommentLineIsDimmedAndInItalics)
{
    Document &document = openShown(u"a.ass"_qs, threeLines);
    const QModelIndex line = document.tableModel()->index(0, SubtitleTableModel::TextColumn);
    const QModelIndex comment = document.tableModel()->index(1, SubtitleTableModel::TextColumn);
    // An ordinary line gives no value for either role, which leaves the view's own font and colour
    // in force.
    EXPECT_FALSE(line.data(Qt::FontRole).isValid());
    EXPECT_FALSE(line.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(comment.data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(comment.data(Qt::ForegroundRole).value<QBrush>().color(),
              document.palette().color(QPalette::PlaceholderText));
}

TEST_F(CommentLines, SearchAndTimeShiftingReachCommentLines)
{
    Document &document = openShown(u"a.ass"_qs, threeLines);
    // The search starts from row 0, so landing on row 1 means that the comment's text was
    // searched.
    clickRow(document, 0);
    QLineEdit *field = document.ui()->searchField;
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, u"note"_qs);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(document.selectedRows(), std::vector<int>{1});

    // The scope is the current line and those after it.
    QTest::mouseClick(document.ui()->segmentLater, Qt::LeftButton);
    QCoreApplication::processEvents();
    // One click moves a line by one second. Row 0 lies before the current line and stays; the
    // comment's start goes from 3,000 to 4,000 and its end from 4,000 to 5,000.
    EXPECT_EQ(timesOf(document),
              (QList<LineTimes>{{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"one"_qs},
                                {u"00:00:04,000"_qs, u"00:00:05,000"_qs, u"note"_qs},
                                {u"00:00:06,000"_qs, u"00:00:07,000"_qs, u"three"_qs}}));
}

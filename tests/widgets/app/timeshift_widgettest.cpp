/*
 * Drives the window's time shifting with simulated clicks and keys and compares the line times
 * with expected ones, either written out or computed by moved(). A test opens a window on known
 * lines, selects rows, picks one of three scopes, and then uses the segment buttons, the shift
 * field or the start and end fields. Segment clicks and start edits reach the lines only in a
 * later event loop pass, so those tests run processEvents before comparing, while the apply
 * button's shift is checked right after its click. Where one step is expected, undoing it has to
 * bring back the initial times.
 */
#include "documentwindowdriver.h"

#include "ui_Document.h"

#include "model/timecode.h"
#include "model/usersettings.h"

#include <QApplication>
#include <QClipboard>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <set>

namespace {

// One click on a table row. The default modifier lets a plain click be written as {2}, while {3,
// Qt::ControlModifier} adds row 3 to the selection.
struct Click
{
    int row;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// |times| with the lines at |rows| moved by |ms|, start and end.
QList<LineTimes> moved(QList<LineTimes> times, const std::set<int> &rows, qint64 ms)
{
    // The list was taken by value, so the caller's constant stays untouched. The set names a row
    // once at most, so no line moves twice, and each row has to be a valid index.
    for (int row : rows) {
        LineTimes &line = times[row];
        // The text is turned into milliseconds, shifted and formatted again: 00:00:10,000 with
        // 1000 added becomes 00:00:11,000. The cases here never shift a line below zero.
        line.from = TimeCode::convertTimeToString(TimeCode::convertStringTosmTime(line.from) + ms);
        line.to = TimeCode::convertTimeToString(TimeCode::convertStringTosmTime(line.to) + ms);
    }
    return times;
}

// The third line lasts 3 seconds and the others 1, and the gaps between them differ, so moving the
// wrong row or losing a duration changes the result visibly.
const QList<LineTimes> fiveLines = {
    {u"00:00:01,000"_qs, u"00:00:02,000"_qs}, {u"00:00:05,000"_qs, u"00:00:06,000"_qs},
    {u"00:00:10,000"_qs, u"00:00:13,000"_qs}, {u"00:00:20,000"_qs, u"00:00:21,000"_qs},
    {u"00:00:30,000"_qs, u"00:00:31,000"_qs},
};

class TimeShiftWindow : public testing::Test
{
protected:
    // A new window then starts from the default settings; one test below relies on this when it
    // expects scopeRow0 to be checked without a click.
    void SetUp() override { UserSettings().clear(); }

    Document &open(const QList<LineTimes> &times)
    {
        // The fixture owns the windows until the test ends. The returned reference stays valid
        // when the vector grows, because only the pointers are relocated, so a test can work with
        // two windows side by side.
        documents.push_back(showDocumentWith(linesWith(times)));
        return *documents.back();
    }

    // The order matters: the row clicked last becomes the current line, which scope 0 starts from
    // and the start field shows.
    static void click(Document &document, const std::vector<Click> &clicks)
    {
        for (const Click &c : clicks)
            clickRow(document, c.row, c.modifiers);
    }

    static void chooseScope(Document &document, int row)
    {
        // Row 0 is the scope from the current line on, row 1 the selected range, and row 2 the
        // range without propagation. Only 0 to 2 are valid, as the index is not checked.
        QAbstractButton *rows[] = {document.ui()->scopeRow0, document.ui()->scopeRow1,
                                   document.ui()->scopeRow2};
        QTest::mouseClick(rows[row], Qt::LeftButton);
    }

    // Puts the insertion point before |position| of a time field and types |digits|.
    static void typeInto(QLineEdit *field, int position, const QString &digits)
    {
        // The click only gives the field the focus; Home makes the position count from a known
        // place. Typed digits overwrite, and Return is left to the caller, since some tests end
        // the edit in another way.
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Home);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClicks(field, digits);
    }

    static QUndoStack *undoStack(Document &document) { return document.subtitles()->undoStack(); }

    // Expects a document with no earlier steps, and leaves it with the step undone, so it belongs
    // at the end of a case.
    static void expectOneShiftStepThatUndoes(Document &document, const QList<LineTimes> &before)
    {
        EXPECT_EQ(undoStack(document)->count(), 1);
        EXPECT_EQ(undoStack(document)->undoText(), u"编辑章节");
        undoStack(document)->undo();
        EXPECT_EQ(timesOf(document), before);
    }

    std::vector<std::unique_ptr<Document>> documents;
};

struct NudgeCase
{
    const char *name;
    int scopeRow;
    std::vector<Click> clicks;
    // A pointer to member, because the button itself exists only once the case has opened its
    // window.
    QToolButton *Ui::Document::*segment;
    // Empty when nothing should happen; the undo stack must then stay empty too.
    std::set<int> movedRows;
    qint64 ms;
};

} // namespace

TEST_F(TimeShiftWindow, ClickingASegmentNudgesTheScopeOneSecondAfterTheClickReturns)
{
    // With row 2 current, scope 0 moves rows 2 to 4, so 10 s becomes 11 s and rows 0 and 1 stay.
    // In the third case row 1 is clicked last, so the move starts there although row 3 was clicked
    // first. The range scopes run from the first to the last selected row and take row 2 along
    // even though it is not selected.
    const NudgeCase cases[] = {
        {"from the current line on, later", 0, {{2}}, &Ui::Document::segmentLater, {2, 3, 4}, 1000},
        {"from the current line on, earlier",
         0,
         {{2}},
         &Ui::Document::segmentEarlier,
         {2, 3, 4},
         -1000},
        {"current line is the one clicked last",
         0,
         {{3}, {1, Qt::ControlModifier}},
         &Ui::Document::segmentLater,
         {1, 2, 3, 4},
         1000},
        {"selected range takes the unselected line between",
         1,
         {{1}, {3, Qt::ControlModifier}},
         &Ui::Document::segmentLater,
         {1, 2, 3},
         1000},
        {"range without propagation nudges the same",
         2,
         {{1}, {3, Qt::ControlModifier}},
         &Ui::Document::segmentEarlier,
         {1, 2, 3},
         -1000},
        {"nothing selected", 1, {}, &Ui::Document::segmentLater, {}, 0},
    };
    for (const NudgeCase &nudge : cases) {
        SCOPED_TRACE(nudge.name);
        Document &document = open(fiveLines);
        chooseScope(document, nudge.scopeRow);
        click(document, nudge.clicks);
        QTest::mouseClick(document.ui()->*nudge.segment, Qt::LeftButton);
        EXPECT_EQ(timesOf(document), fiveLines) << "the pass runs after the action";
        QCoreApplication::processEvents();
        EXPECT_EQ(timesOf(document), moved(fiveLines, nudge.movedRows, nudge.ms));
        // A nudge with no line to move must not leave an empty step on the stack.
        if (nudge.movedRows.empty())
            EXPECT_EQ(undoStack(document)->count(), 0);
        else
            expectOneShiftStepThatUndoes(document, fiveLines);
    }
}

TEST_F(TimeShiftWindow, NudgePastZeroStartsTheLineAtZeroWithItsDuration)
{
    Document &document = open({{u"00:00:00,500"_qs, u"00:00:03,000"_qs}});
    clickRow(document, 0);
    QTest::mouseClick(document.ui()->segmentEarlier, Qt::LeftButton);
    QCoreApplication::processEvents();
    // A full second back would put the start at -500 ms. The start stops at zero and the line
    // moves by only 500 ms, so the end goes from 3,000 to 2,500 and the duration stays 2.5 s.
    EXPECT_EQ(timesOf(document), (QList<LineTimes>{{u"00:00:00,000"_qs, u"00:00:02,500"_qs}}));
}

TEST_F(TimeShiftWindow, NudgeCommitsTextBeingTypedForTheLineFirst)
{
    Document &document = open(fiveLines);
    clickRow(document, 0);
    QTest::mouseClick(document.ui()->subTextView, Qt::LeftButton);
    QTest::keyClicks(document.ui()->subTextView, u"hello"_qs);
    // Nothing between the typing and this click ends the text edit, so the click has to bring
    // about the commit.
    QTest::mouseClick(document.ui()->segmentLater, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.subtitles()->line(0).SubtitleString(), u"hello");
    EXPECT_EQ(document.subtitles()->line(0).FromTime(), u"00:00:02,000");
    // One step for the text and one for the nudge.
    EXPECT_EQ(undoStack(document)->count(), 2);
}

struct SetStartCase
{
    const char *name;
    int scopeRow;
    std::vector<Click> clicks;
    QString digits; // typed from the start of the field
    std::set<int> movedRows;
    // The typed time minus the start of the first line in scope.
    qint64 ms;
};

TEST_F(TimeShiftWindow, ApplyingATypedTimeMovesTheScopeSoItsFirstLineStartsThere)
{
    const QList<LineTimes> lines = {
        {u"00:00:05,000"_qs, u"00:00:06,000"_qs},
        {u"00:00:10,500"_qs, u"00:00:11,500"_qs},
        {u"00:00:12,000"_qs, u"00:00:13,000"_qs},
        {u"00:00:20,000"_qs, u"00:00:21,000"_qs},
    };
    // Typed as 00:01:00,000, the target is 60000 ms: from row 1 at 10500 that is a shift of 49500,
    // and from row 0 at 5000 it is 55000. In the third case 10000 is measured from row 1, the top
    // of the range, although row 2 was clicked first, which gives -500.
    const SetStartCase cases[] = {
        {"from the current line on", 0, {{1}}, u"000100000"_qs, {1, 2, 3}, 49500},
        {"selected range from its first line",
         1,
         {{0}, {2, Qt::ControlModifier}},
         u"000100000"_qs,
         {0, 1, 2},
         55000},
        {"earlier than the first line",
         2,
         {{2}, {1, Qt::ShiftModifier}},
         u"000010000"_qs,
         {1, 2},
         -500},
        {"the first line's own start still records a step",
         0,
         {{1}},
         u"000010500"_qs,
         {1, 2, 3},
         0},
    };
    for (const SetStartCase &setStart : cases) {
        SCOPED_TRACE(setStart.name);
        Document &document = open(lines);
        chooseScope(document, setStart.scopeRow);
        click(document, setStart.clicks);
        typeInto(document.ui()->textShiftTime, 0, setStart.digits);
        QTest::mouseClick(document.ui()->applyShiftButton, Qt::LeftButton);
        // Compared without running the event loop: applying takes effect within the click.
        EXPECT_EQ(timesOf(document), moved(lines, setStart.movedRows, setStart.ms));
        expectOneShiftStepThatUndoes(document, lines);
    }
}

TEST_F(TimeShiftWindow, ReturnInTheShiftFieldAppliesAndAnUnreadableTimeChangesNothing)
{
    Document &document = open(fiveLines);
    clickRow(document, 4);
    typeInto(document.ui()->textShiftTime, 0, u"0001"_qs);
    QTest::keyClick(document.ui()->textShiftTime, Qt::Key_Return);
    // The four digits cover only hours and minutes. A result of exactly one minute shows that the
    // rest of the field held zeros, not the 30 seconds of the current line.
    EXPECT_EQ(document.subtitles()->line(4).FromTime(), u"00:01:00,000");

    // setText puts in text that typing could not be relied on to produce. The single step counted
    // below is the one from the Return above.
    document.ui()->textShiftTime->setText(u"soon"_qs);
    QTest::mouseClick(document.ui()->applyShiftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(undoStack(document)->count(), 1);
}

struct EditedStartCase
{
    const char *name;
    int scopeRow;
    std::vector<Click> clicks;
    // Written as a whole list because the edited line may change differently from the others,
    // which one shift for a set of rows cannot express.
    QList<LineTimes> expected;
};

// The start field shows the current line (the third, from 00:00:10,000 to
// 00:00:13,000); the user types 2 over the last second digit: 00:00:12,000.
TEST_F(TimeShiftWindow, EditedStartEndsAtTheTypedTimeAndTheScopeMovesWithIt)
{
    QList<LineTimes> edited = fiveLines;
    // Only the start changes here, so the line shrinks from 3 seconds to 1. In editedAndEndMoved
    // the end goes along to 15 s and the duration is kept.
    edited[2].from = u"00:00:12,000"_qs;
    QList<LineTimes> editedAndEndMoved = edited;
    editedAndEndMoved[2].to = u"00:00:15,000"_qs;
    QList<LineTimes> fromCurrentOn = moved(fiveLines, {3, 4}, 2000);
    // The edited line is set by hand and left out of moved(), so a second shift of it, to 14 s,
    // would fail the comparison.
    fromCurrentOn[2] = editedAndEndMoved[2];
    QList<LineTimes> selectedRange = moved(fiveLines, {1}, 2000);
    selectedRange[2] = editedAndEndMoved[2];

    const EditedStartCase cases[] = {
        {"from the current line on", 0, {{2}}, fromCurrentOn},
        {"selected range: the edited line moves once",
         1,
         {{1}, {2, Qt::ShiftModifier}},
         selectedRange},
        {"range without propagation: only the typed start",
         2,
         {{1}, {2, Qt::ShiftModifier}},
         edited},
    };
    for (const EditedStartCase &edit : cases) {
        SCOPED_TRACE(edit.name);
        Document &document = open(fiveLines);
        click(document, edit.clicks);
        chooseScope(document, edit.scopeRow);
        TesTextField *field = document.ui()->startTimeField;
        // The row clicked last is the one shown, even when a range is selected; the digit typed at
        // position 7 relies on this text.
        ASSERT_EQ(field->text(), u"00:00:10,000");
        typeInto(field, 7, u"2"_qs);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(timesOf(document), fiveLines) << "the pass runs after the action";
        QCoreApplication::processEvents();
        EXPECT_EQ(timesOf(document), edit.expected);
        EXPECT_EQ(field->text(), u"00:00:12,000");
        expectOneShiftStepThatUndoes(document, fiveLines);
    }
}

TEST_F(TimeShiftWindow, EditedStartEndedByClickingAnotherRowShiftsTheLinesOfTheEdit)
{
    Document &document = open(fiveLines);
    clickRow(document, 2);
    chooseScope(document, 0);
    typeInto(document.ui()->startTimeField, 7, u"2"_qs);
    // Ends the edit without Return. By the time the event loop runs, row 0 is current, yet the
    // shift has to start from row 2, where the time was typed.
    clickRow(document, 0);
    QCoreApplication::processEvents();
    QList<LineTimes> expected = moved(fiveLines, {3, 4}, 2000);
    expected[2] = {u"00:00:12,000"_qs, u"00:00:15,000"_qs};
    EXPECT_EQ(timesOf(document), expected);
    EXPECT_EQ(document.currentRow(), 0);
    EXPECT_EQ(document.ui()->startTimeField->text(), u"00:00:01,000");
}

TEST_F(TimeShiftWindow, EndFieldSetsTheLineEndAsOneStep)
{
    Document &document = open(fiveLines);
    clickRow(document, 1);
    // The scope that propagates is chosen on purpose: an edited end must still change its own line
    // alone.
    chooseScope(document, 0);
    typeInto(document.ui()->endTimeField, 7, u"9"_qs);
    QTest::keyClick(document.ui()->endTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();
    QList<LineTimes> expected = fiveLines;
    expected[1].to = u"00:00:09,000"_qs;
    EXPECT_EQ(timesOf(document), expected);
    expectOneShiftStepThatUndoes(document, fiveLines);
}

TEST_F(TimeShiftWindow, TimeFieldsWithNoLineOrNoTimeChangeNothing)
{
    Document &document = open(fiveLines);
    TesTextField *start = document.ui()->startTimeField;
    // No row has been clicked, so the field belongs to no line and has to stay empty.
    typeInto(start, 0, u"1"_qs);
    QTest::keyClick(start, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(start->text(), QString()) << "no line shown";

    clickRow(document, 0);
    QApplication::clipboard()->setText(u"12"_qs);
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::keyClick(start, Qt::Key_Home);
    QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier); // 13 characters: no time
    QTest::keyClick(start, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Return on text that is not a time puts the line's stored start back and records nothing.
    EXPECT_EQ(start->text(), u"00:00:01,000");
    EXPECT_EQ(timesOf(document), fiveLines);
    EXPECT_EQ(undoStack(document)->count(), 0);
}

TEST_F(TimeShiftWindow, EditedStartPropagatesInANewWindowWithTheScopeShownChecked)
{
    Document &document = open(fiveLines);
    // The scope is never clicked in this test, so the checked button has to reflect the behaviour
    // in force and not just its look.
    ASSERT_TRUE(document.ui()->scopeRow0->isChecked());
    clickRow(document, 2);
    typeInto(document.ui()->startTimeField, 7, u"2"_qs);
    QTest::keyClick(document.ui()->startTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();
    QList<LineTimes> expected = moved(fiveLines, {3, 4}, 2000);
    expected[2] = {u"00:00:12,000"_qs, u"00:00:15,000"_qs};
    EXPECT_EQ(timesOf(document), expected);
}

TEST_F(TimeShiftWindow, EachWindowMeasuresEditsFromItsOwnReference)
{
    Document &first = open(fiveLines);
    clickRow(first, 2);
    chooseScope(first, 0);
    typeInto(first.ui()->startTimeField, 7, u"2"_qs);
    QTest::keyClick(first.ui()->startTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();

    // Another window, even one that turns propagation off, leaves this one's alone.
    Document &second = open(fiveLines);
    chooseScope(second, 2);
    typeInto(first.ui()->startTimeField, 7, u"4"_qs); // 12 s becomes 14 s
    QTest::keyClick(first.ui()->startTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();
    QList<LineTimes> expected = moved(fiveLines, {3, 4}, 4000);
    expected[2] = {u"00:00:14,000"_qs, u"00:00:17,000"_qs};
    EXPECT_EQ(timesOf(first), expected);
    EXPECT_EQ(timesOf(second), fiveLines);
}

TEST_F(TimeShiftWindow, ScopeWithoutPropagationStopsCapturingTheReference)
{
    Document &document = open(fiveLines);
    clickRow(document, 3);
    clickRow(document, 1, Qt::ControlModifier);
    chooseScope(document, 1);
    EXPECT_TRUE(document.timeCaptureFlag());
    // Rows 3 and 1 are selected, in that order; the reference is the start of the upper one, not
    // of the one clicked first.
    EXPECT_EQ(document.selectTableViewValue(), u"00:00:05,000") << "the first selected line";
    chooseScope(document, 2);
    EXPECT_FALSE(document.timeCaptureFlag());
    // Leaving propagation clears the captured time along with the flag, so no old reference
    // remains.
    EXPECT_TRUE(document.selectTableViewValue().isEmpty());
}

/*
 * Works the window's time controls by mouse and keyboard and compares every line's times with
 * written-out ones. Three controls are covered: the segments that nudge by a second, the shift
 * field with its apply button, and the start and end fields of the current line. Which lines move
 * depends on the clicked rows and the chosen scope. Nudges and field edits take effect only when
 * the event loop runs, so those tests process events before checking, while the apply button acts
 * within the click. Most shifts are then undone to show that they are one step.
 */
#include "documentwindowdriver.h"

#include "ui_Document.h"

#include "model/usersettings.h"

#include <QApplication>
#include <QClipboard>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// One click on a table row. Without a modifier it selects that row alone; Ctrl adds a row and
// Shift extends the selection.
struct Click
{
    int row;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Start and end times, written out: the expected times are never computed with the
// conversions under test.
QList<LineTimes> times(std::initializer_list<std::pair<const char16_t *, const char16_t *>> spans)
{
    QList<LineTimes> list;
    // Only the two times are given; the text of each line is left at its default.
    for (const auto &[from, to] : spans)
        list.append({QString::fromUtf16(from), QString::fromUtf16(to)});
    return list;
}

// The third line lasts three seconds and the others one, so a shift that lost a line's duration
// would show. The gaps keep a shift of a second or two from making lines overlap.
const QList<LineTimes> fiveLines = times({{u"00:00:01,000", u"00:00:02,000"},
                                          {u"00:00:05,000", u"00:00:06,000"},
                                          {u"00:00:10,000", u"00:00:13,000"},
                                          {u"00:00:20,000", u"00:00:21,000"},
                                          {u"00:00:30,000", u"00:00:31,000"}});

// fiveLines after the third line's start is typed as 00:00:12,000, from the current
// line on: its end and the later lines move two seconds with it.
const QList<LineTimes> thirdStartTypedAsTwelve = times({{u"00:00:01,000", u"00:00:02,000"},
                                                        {u"00:00:05,000", u"00:00:06,000"},
                                                        {u"00:00:12,000", u"00:00:15,000"},
                                                        {u"00:00:22,000", u"00:00:23,000"},
                                                        {u"00:00:32,000", u"00:00:33,000"}});

class TimeShiftWindow : public testing::Test
{
protected:
    // Every test starts from default settings, whatever an earlier one stored.
    void SetUp() override { UserSettings().clear(); }

    // The reference stays valid when more windows are opened: the vector holds pointers, so its
    // growth moves those and not the windows.
    Document &open(const QList<LineTimes> &times)
    {
        documents.push_back(showDocumentWith(linesWith(times)));
        return *documents.back();
    }

    // The order matters: the row clicked last becomes the current line, even when Ctrl added it to
    // a selection further down.
    static void click(Document &document, const std::vector<Click> &clicks)
    {
        for (const Click &c : clicks)
            clickRow(document, c.row, c.modifiers);
    }

    // Row 0 moves the lines from the current one on, row 1 the range from the first to the last
    // selected line. Row 2 covers the same range for nudges and typed shifts, but an edited start
    // then changes that start alone.
    static void chooseScope(Document &document, int row)
    {
        QAbstractButton *rows[] = {document.ui()->scopeRow0, document.ui()->scopeRow1,
                                   document.ui()->scopeRow2};
        QTest::mouseClick(rows[row], Qt::LeftButton);
    }

    // Puts the insertion point before |position| of a time field and types |digits|.
    static void typeInto(QLineEdit *field, int position, const QString &digits)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Home);
        // Positions count the separators too: in 00:00:10,000 the last digit of the seconds is at
        // 7.
        for (int i = 0; i < position; ++i)
            QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClicks(field, digits);
    }

    // Selects |length| characters of a time field from |position| with the keyboard.
    static void selectIn(QLineEdit *field, int position, int length)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Home);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(field, Qt::Key_Right);
        // The selection grows to the right from |position| and may run across a colon.
        for (int i = 0; i < length; ++i)
            QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
    }

    static QUndoStack *undoStack(Document &document) { return document.subtitles()->undoStack(); }

    // Expects exactly one step since the window was opened, so it can serve only once per window.
    // It leaves the document undone, and later checks would see the times of |before|.
    static void expectOneShiftStepThatUndoes(Document &document, const QList<LineTimes> &before)
    {
        EXPECT_EQ(undoStack(document)->count(), 1);
        EXPECT_EQ(undoStack(document)->undoText(), u"编辑章节");
        undoStack(document)->undo();
        EXPECT_EQ(timesOf(document), before);
    }

    // Windows stay open until the test ends, so tests that loop over cases collect one window for
    // each case.
    std::vector<std::unique_ptr<Document>> documents;
};

struct NudgeCase
{
    const char *name;
    int scopeRow;
    std::vector<Click> clicks;
    // Names a button before any window exists; the test applies it to the window opened for the
    // case.
    QToolButton *Ui::Document::*segment;
    QList<LineTimes> expected;
};

} // namespace

TEST_F(TimeShiftWindow, ClickingASegmentNudgesTheScopeOneSecondAfterTheClickReturns)
{
    // Worked from fiveLines: with the third line current, a later nudge turns 10 to 13 s into 11
    // to 14 s and leaves the two lines above alone. With rows 1 and 3 selected, row 2 between them
    // moves too, while row 4 stays at 30 s.
    const NudgeCase cases[] = {
        {"from the current line on, later",
         0,
         {{2}},
         &Ui::Document::segmentLater,
         times({{u"00:00:01,000", u"00:00:02,000"},
                {u"00:00:05,000", u"00:00:06,000"},
                {u"00:00:11,000", u"00:00:14,000"},
                {u"00:00:21,000", u"00:00:22,000"},
                {u"00:00:31,000", u"00:00:32,000"}})},
        {"from the current line on, earlier",
         0,
         {{2}},
         &Ui::Document::segmentEarlier,
         times({{u"00:00:01,000", u"00:00:02,000"},
                {u"00:00:05,000", u"00:00:06,000"},
                {u"00:00:09,000", u"00:00:12,000"},
                {u"00:00:19,000", u"00:00:20,000"},
                {u"00:00:29,000", u"00:00:30,000"}})},
        {"current line is the one clicked last",
         0,
         {{3}, {1, Qt::ControlModifier}},
         &Ui::Document::segmentLater,
         times({{u"00:00:01,000", u"00:00:02,000"},
                {u"00:00:06,000", u"00:00:07,000"},
                {u"00:00:11,000", u"00:00:14,000"},
                {u"00:00:21,000", u"00:00:22,000"},
                {u"00:00:31,000", u"00:00:32,000"}})},
        {"selected range takes the unselected line between",
         1,
         {{1}, {3, Qt::ControlModifier}},
         &Ui::Document::segmentLater,
         times({{u"00:00:01,000", u"00:00:02,000"},
                {u"00:00:06,000", u"00:00:07,000"},
                {u"00:00:11,000", u"00:00:14,000"},
                {u"00:00:21,000", u"00:00:22,000"},
                {u"00:00:30,000", u"00:00:31,000"}})},
        {"range without propagation nudges the same",
         2,
         {{1}, {3, Qt::ControlModifier}},
         &Ui::Document::segmentEarlier,
         times({{u"00:00:01,000", u"00:00:02,000"},
                {u"00:00:04,000", u"00:00:05,000"},
                {u"00:00:09,000", u"00:00:12,000"},
                {u"00:00:19,000", u"00:00:20,000"},
                {u"00:00:30,000", u"00:00:31,000"}})},
        {"nothing selected", 1, {}, &Ui::Document::segmentLater, fiveLines},
    };
    for (const NudgeCase &nudge : cases) {
        SCOPED_TRACE(nudge.name);
        // A new window for each case gives it an empty undo stack and untouched times.
        Document &document = open(fiveLines);
        chooseScope(document, nudge.scopeRow);
        click(document, nudge.clicks);
        QTest::mouseClick(document.ui()->*nudge.segment, Qt::LeftButton);
        EXPECT_EQ(timesOf(document), fiveLines) << "the pass runs after the action";
        // Runs the nudge that the click only queued; the check before this line shows that nothing
        // moved within the click.
        QCoreApplication::processEvents();
        EXPECT_EQ(timesOf(document), nudge.expected);
        // Only the case with nothing selected expects unchanged times, and it must not leave an
        // empty step on the undo stack.
        if (nudge.expected == fiveLines)
            EXPECT_EQ(undoStack(document)->count(), 0);
        else
            expectOneShiftStepThatUndoes(document, fiveLines);
    }
}

struct EdgeNudgeCase
{
    const char *name;
    QList<LineTimes> lines;
    QToolButton *Ui::Document::*segment;
    QList<LineTimes> expected;
};

// Below zero a line starts at zero with its duration; past a day times count on;
// at 99:59:59,999, the latest time a time text holds, they stop.
TEST_F(TimeShiftWindow, NudgeAtTheEdgesOfTheTimeRange)
{
    // The two ends differ. At zero the duration is kept: 0.5 to 3 s becomes 0 to 2.5 s, not 0 to 2
    // s. At the latest time each end is capped by itself: the start reaches 99:59:59,500, the end
    // stops at 99:59:59,999, and the line shrinks from 1 s to 0.499 s.
    const EdgeNudgeCase cases[] = {
        {"past zero", times({{u"00:00:00,500", u"00:00:03,000"}}), &Ui::Document::segmentEarlier,
         times({{u"00:00:00,000", u"00:00:02,500"}})},
        {"past a day",
         times({{u"23:59:59,500", u"23:59:59,900"}, {u"25:00:00,000", u"25:00:02,000"}}),
         &Ui::Document::segmentLater,
         times({{u"24:00:00,500", u"24:00:00,900"}, {u"25:00:01,000", u"25:00:03,000"}})},
        {"back below a day", times({{u"24:00:00,500", u"24:00:01,000"}}),
         &Ui::Document::segmentEarlier, times({{u"23:59:59,500", u"24:00:00,000"}})},
        {"at the latest time", times({{u"99:59:58,500", u"99:59:59,500"}}),
         &Ui::Document::segmentLater, times({{u"99:59:59,500", u"99:59:59,999"}})},
    };
    for (const EdgeNudgeCase &nudge : cases) {
        SCOPED_TRACE(nudge.name);
        Document &document = open(nudge.lines);
        // No scope is chosen, so the one a new window starts with applies, from the current line
        // on. That is why the second line of the "past a day" case moves as well.
        clickRow(document, 0);
        QTest::mouseClick(document.ui()->*nudge.segment, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(timesOf(document), nudge.expected);
    }
}

TEST_F(TimeShiftWindow, NudgeCommitsTextBeingTypedForTheLineFirst)
{
    Document &document = open(fiveLines);
    clickRow(document, 0);
    QTest::mouseClick(document.ui()->subTextView, Qt::LeftButton);
    // The focus is still in the text box, so the typed text has not been ended by Return or by
    // choosing another row when the segment is clicked.
    QTest::keyClicks(document.ui()->subTextView, u"hello"_qs);
    QTest::mouseClick(document.ui()->segmentLater, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(document.subtitles()->line(0).SubtitleString(), u"hello");
    EXPECT_EQ(document.subtitles()->line(0).FromTime(), u"00:00:02,000");
    // The text and the shift are separate steps, so a user can undo the nudge and keep the text.
    EXPECT_EQ(undoStack(document)->count(), 2);
}

struct SetStartCase
{
    const char *name;
    int scopeRow;
    std::vector<Click> clicks;
    QString digits; // typed from the start of the field
    QList<LineTimes> expected;
};

TEST_F(TimeShiftWindow, ApplyingATypedTimeMovesTheScopeSoItsFirstLineStartsThere)
{
    // The second line starts at a half second, so a shift that dropped the milliseconds would show
    // in the lines after it.
    const QList<LineTimes> lines = times({{u"00:00:05,000", u"00:00:06,000"},
                                          {u"00:00:10,500", u"00:00:11,500"},
                                          {u"00:00:12,000", u"00:00:13,000"},
                                          {u"00:00:20,000", u"00:00:21,000"}});
    // The shift is the typed time minus the start of the scope's first line. From the second line,
    // 00:01:00,000 minus 10.5 s is 49.5 s, so 12 s becomes 61.5 s and 20 s becomes 69.5 s. In the
    // "earlier" case row 2 is clicked before row 1, yet row 1 is the first line of the range: 10.5
    // s goes to 10 s and the range moves back by half a second.
    const SetStartCase cases[] = {
        {"from the current line on",
         0,
         {{1}},
         u"000100000"_qs,
         times({{u"00:00:05,000", u"00:00:06,000"},
                {u"00:01:00,000", u"00:01:01,000"},
                {u"00:01:01,500", u"00:01:02,500"},
                {u"00:01:09,500", u"00:01:10,500"}})},
        {"selected range from its first line",
         1,
         {{0}, {2, Qt::ControlModifier}},
         u"000100000"_qs,
         times({{u"00:01:00,000", u"00:01:01,000"},
                {u"00:01:05,500", u"00:01:06,500"},
                {u"00:01:07,000", u"00:01:08,000"},
                {u"00:00:20,000", u"00:00:21,000"}})},
        {"earlier than the first line",
         2,
         {{2}, {1, Qt::ShiftModifier}},
         u"000010000"_qs,
         times({{u"00:00:05,000", u"00:00:06,000"},
                {u"00:00:10,000", u"00:00:11,000"},
                {u"00:00:11,500", u"00:00:12,500"},
                {u"00:00:20,000", u"00:00:21,000"}})},
        {"the first line's own start still records a step", 0, {{1}}, u"000010500"_qs, lines},
        {"past a day",
         1,
         {{2}, {3, Qt::ShiftModifier}},
         u"250000000"_qs,
         times({{u"00:00:05,000", u"00:00:06,000"},
                {u"00:00:10,500", u"00:00:11,500"},
                {u"25:00:00,000", u"25:00:01,000"},
                {u"25:00:08,000", u"25:00:09,000"}})},
    };
    for (const SetStartCase &setStart : cases) {
        SCOPED_TRACE(setStart.name);
        Document &document = open(lines);
        chooseScope(document, setStart.scopeRow);
        click(document, setStart.clicks);
        // Nine digits fill the whole field, so nothing of its previous text remains.
        typeInto(document.ui()->textShiftTime, 0, setStart.digits);
        QTest::mouseClick(document.ui()->applyShiftButton, Qt::LeftButton);
        // Checked without processing events: the button shifts the lines before the click returns,
        // unlike the segments.
        EXPECT_EQ(timesOf(document), setStart.expected);
        // Also holds for the case with a shift of zero, where the times stay equal but a step is
        // recorded.
        expectOneShiftStepThatUndoes(document, lines);
    }
}

TEST_F(TimeShiftWindow, ReturnInTheShiftFieldAppliesAndAnUnreadableTimeChangesNothing)
{
    Document &document = open(fiveLines);
    clickRow(document, 4);
    // Four digits set hours and minutes; the seconds and milliseconds keep the zeros the field
    // starts with, which gives 00:01:00,000.
    typeInto(document.ui()->textShiftTime, 0, u"0001"_qs);
    QTest::keyClick(document.ui()->textShiftTime, Qt::Key_Return);
    EXPECT_EQ(document.subtitles()->line(4).FromTime(), u"00:01:00,000");

    // Set from code, because typing letters would not get them into the field.
    document.ui()->textShiftTime->setText(u"soon"_qs);
    QTest::mouseClick(document.ui()->applyShiftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The one step is the shift applied with Return; the unreadable text added none.
    EXPECT_EQ(undoStack(document)->count(), 1);
}

struct EditedStartCase
{
    const char *name;
    int scopeRow;
    std::vector<Click> clicks;
    QList<LineTimes> expected;
};

// The start field shows the current line (the third, from 00:00:10,000 to
// 00:00:13,000); the user types 2 over the last second digit: 00:00:12,000.
TEST_F(TimeShiftWindow, EditedStartEndsAtTheTypedTimeAndTheScopeMovesWithIt)
{
    // All three cases type the same time, two seconds later. In the selected range the edited line
    // must end at 12 s, not at 14 s, which it would reach if it moved once for the edit and again
    // with its scope. Without propagation its end stays at 13 s, so the line shrinks from three
    // seconds to one.
    const EditedStartCase cases[] = {
        {"from the current line on", 0, {{2}}, thirdStartTypedAsTwelve},
        {"selected range: the edited line moves once",
         1,
         {{1}, {2, Qt::ShiftModifier}},
         times({{u"00:00:01,000", u"00:00:02,000"},
                {u"00:00:07,000", u"00:00:08,000"},
                {u"00:00:12,000", u"00:00:15,000"},
                {u"00:00:20,000", u"00:00:21,000"},
                {u"00:00:30,000", u"00:00:31,000"}})},
        {"range without propagation: only the typed start",
         2,
         {{1}, {2, Qt::ShiftModifier}},
         times({{u"00:00:01,000", u"00:00:02,000"},
                {u"00:00:05,000", u"00:00:06,000"},
                {u"00:00:12,000", u"00:00:13,000"},
                {u"00:00:20,000", u"00:00:21,000"},
                {u"00:00:30,000", u"00:00:31,000"}})},
    };
    for (const EditedStartCase &edit : cases) {
        SCOPED_TRACE(edit.name);
        Document &document = open(fiveLines);
        // In both range cases row 2 is clicked last, so it is the current line whose start the
        // field shows.
        click(document, edit.clicks);
        chooseScope(document, edit.scopeRow);
        TesTextField *field = document.ui()->startTimeField;
        // Guards the next step: typing at position 7 gives 12 s only if the field shows 10 s.
        ASSERT_EQ(field->text(), u"00:00:10,000");
        typeInto(field, 7, u"2"_qs);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(timesOf(document), fiveLines) << "the pass runs after the action";
        QCoreApplication::processEvents();
        EXPECT_EQ(timesOf(document), edit.expected);
        // The field still shows the typed time after the lines have moved, so its own line was not
        // shifted past it.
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
    // Leaving the field ends the edit, and the current line changes before the shift runs. The
    // shift must still start from row 2: counted from the new current row 0, it would move the
    // first two lines as well.
    clickRow(document, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(timesOf(document), thirdStartTypedAsTwelve);
    EXPECT_EQ(document.currentRow(), 0);
    // The field now belongs to the newly clicked line and must not keep the time typed for the old
    // one.
    EXPECT_EQ(document.ui()->startTimeField->text(), u"00:00:01,000");
}

TEST_F(TimeShiftWindow, EndFieldSetsTheLineEndAsOneStep)
{
    Document &document = open(fiveLines);
    clickRow(document, 1);
    // The scope that moves later lines is chosen on purpose: an edited end must change its own
    // line only, from 6 s to 9 s, and leave the following lines where they are.
    chooseScope(document, 0);
    typeInto(document.ui()->endTimeField, 7, u"9"_qs);
    QTest::keyClick(document.ui()->endTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(timesOf(document), times({{u"00:00:01,000", u"00:00:02,000"},
                                        {u"00:00:05,000", u"00:00:09,000"},
                                        {u"00:00:10,000", u"00:00:13,000"},
                                        {u"00:00:20,000", u"00:00:21,000"},
                                        {u"00:00:30,000", u"00:00:31,000"}}));
    expectOneShiftStepThatUndoes(document, fiveLines);
}

TEST_F(TimeShiftWindow, TimeFieldsWithNoLineOrNoTimeChangeNothing)
{
    Document &document = open(fiveLines);
    TesTextField *start = document.ui()->startTimeField;
    // No row has been clicked, so the field has no line to write to.
    typeInto(start, 0, u"1"_qs);
    QTest::keyClick(start, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(start->text(), QString()) << "no line shown";

    clickRow(document, 0);
    // Pasting is a second way into the field beside typing digits, and here it leaves text that is
    // not a time. Return then has to bring back the line's own start.
    QApplication::clipboard()->setText(u"12"_qs);
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::keyClick(start, Qt::Key_Home);
    QTest::keyClick(start, Qt::Key_V, Qt::ControlModifier); // 13 characters: no time
    QTest::keyClick(start, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(start->text(), u"00:00:01,000");
    EXPECT_EQ(timesOf(document), fiveLines);
    // Covers both attempts, the one without a line and the one without a time.
    EXPECT_EQ(undoStack(document)->count(), 0);
}

TEST_F(TimeShiftWindow, EditedStartPropagatesInANewWindowWithTheScopeShownChecked)
{
    Document &document = open(fiveLines);
    // The scope button is deliberately not clicked. The edit must follow the scope that is shown
    // as checked from the beginning, not wait for a first click on it.
    ASSERT_TRUE(document.ui()->scopeRow0->isChecked());
    clickRow(document, 2);
    typeInto(document.ui()->startTimeField, 7, u"2"_qs);
    QTest::keyClick(document.ui()->startTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(timesOf(document), thirdStartTypedAsTwelve);
}

TEST_F(TimeShiftWindow, EachWindowMeasuresEditsFromItsOwnReference)
{
    Document &first = open(fiveLines);
    clickRow(first, 2);
    chooseScope(first, 0);
    // After this edit the line starts at 12 s, and that is the time the next edit has to be
    // measured from.
    typeInto(first.ui()->startTimeField, 7, u"2"_qs);
    QTest::keyClick(first.ui()->startTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();

    // Another window, even one that turns propagation off, leaves this one's alone.
    Document &second = open(fiveLines);
    // Done between the two edits of the first window, so a reference or scope shared by both
    // windows would spoil the second edit.
    chooseScope(second, 2);
    typeInto(first.ui()->startTimeField, 7, u"4"_qs); // 12 s becomes 14 s
    QTest::keyClick(first.ui()->startTimeField, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The second edit adds two seconds, so the fourth line goes from 22 s to 24 s. Measured from
    // the old 10 s it would have gone to 26 s.
    EXPECT_EQ(timesOf(first), times({{u"00:00:01,000", u"00:00:02,000"},
                                     {u"00:00:05,000", u"00:00:06,000"},
                                     {u"00:00:14,000", u"00:00:17,000"},
                                     {u"00:00:24,000", u"00:00:25,000"},
                                     {u"00:00:34,000", u"00:00:35,000"}}));
    EXPECT_EQ(timesOf(second), fiveLines);
}

TEST_F(TimeShiftWindow, ScopeWithoutPropagationStopsCapturingTheReference)
{
    Document &document = open(fiveLines);
    clickRow(document, 3);
    // Added after row 3 but above it, so the reference has to come from the topmost selected line
    // and not from the one clicked first.
    clickRow(document, 1, Qt::ControlModifier);
    chooseScope(document, 1);
    EXPECT_TRUE(document.timeCaptureFlag());
    EXPECT_EQ(document.selectTableViewValue(), u"00:00:05,000") << "the first selected line";
    // Turning propagation off must also drop the time captured before, so that no later edit is
    // measured from it.
    chooseScope(document, 2);
    EXPECT_FALSE(document.timeCaptureFlag());
    EXPECT_TRUE(document.selectTableViewValue().isEmpty());
}

struct SelectedDigitsCase
{
    const char *name;
    // Counts the separators, as in selectIn.
    int position;
    int length;
    QString keys;
    QString shown;
};

// The start field shows the third line's 00:00:10,000; digits typed over selected
// digits take their places, and Return applies that time.
TEST_F(TimeShiftWindow, DigitsTypedOverSelectedDigitsOfTheStartFieldReplaceThem)
{
    // The field starts as 00:00:10,000. Selected digits that get no new one become 0: 2 typed over
    // the seconds "10" gives 20. From position 4 three characters are "0:1"; the 1 goes to the
    // minutes, the colon stays, and the tens of the seconds become 0, which gives 00:01:00,000.
    const SelectedDigitsCase cases[] = {
        {"one digit", 7, 1, u"2"_qs, u"00:00:12,000"_qs},
        {"one digit over two", 6, 2, u"2"_qs, u"00:00:20,000"_qs},
        {"two digits over two", 6, 2, u"25"_qs, u"00:00:25,000"_qs},
        {"across a colon", 4, 3, u"1"_qs, u"00:01:00,000"_qs},
        {"a letter changes nothing", 7, 1, u"x"_qs, u"00:00:10,000"_qs},
    };
    for (const SelectedDigitsCase &typed : cases) {
        SCOPED_TRACE(typed.name);
        Document &document = open(fiveLines);
        clickRow(document, 2);
        TesTextField *field = document.ui()->startTimeField;
        selectIn(field, typed.position, typed.length);
        QTest::keyClicks(field, typed.keys);
        // Checked before Return, so the replacement is seen in the field itself and not only in
        // the applied time.
        EXPECT_EQ(field->text(), typed.shown);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(document.subtitles()->line(2).FromTime(), typed.shown);
    }
}

TEST_F(TimeShiftWindow, ApplyingAShiftTimeWithADigitTypedOverASelectedOne)
{
    Document &document = open(fiveLines);
    clickRow(document, 4);
    QLineEdit *field = document.ui()->textShiftTime;
    // The field of a new window holds a full time, so a single digit can be replaced in it.
    ASSERT_EQ(field->text(), u"00:00:00,000");
    // Position 4 is the last digit of the minutes.
    selectIn(field, 4, 1);
    QTest::keyClicks(field, u"1"_qs);
    EXPECT_EQ(field->text(), u"00:01:00,000");
    QTest::mouseClick(document.ui()->applyShiftButton, Qt::LeftButton);
    // The last line moves from 30 s to 60 s, and its end follows from 31 s to 61 s.
    EXPECT_EQ(timesOf(document).at(4), (LineTimes{u"00:01:00,000"_qs, u"00:01:01,000"_qs}));
}

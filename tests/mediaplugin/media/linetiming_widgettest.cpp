// Every way of setting a line's time follows one rule: the 开始/结束 fields, the
// table's time cells, the playhead buttons and the waveform's handles refuse an
// end before its start alike, and make one undo step each; only a typed start
// (field or cell) moves the rest of the scope with it.
#include "loadedmediapanel.h"
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/waveformview.h"
#include "widgets/app/documentwindowdriver.h"

#include "model/timecode.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every entry starts from these lines and must return to them on undo. The gaps matter: the cases
// pick times that cross an edge of the same line.
const QList<LineTimes> threeLines = {{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"一"_qs},
                                     {u"00:00:03,000"_qs, u"00:00:04,000"_qs, u"二"_qs},
                                     {u"00:00:05,000"_qs, u"00:00:05,500"_qs, u"三"_qs}};

enum class Edge { Start, End };

// The nine digits of a time, as typed into a time field over its whole text.
QString digitsOf(qint64 ms)
{
    // For example, 1500 ms is 00:00:01,500 and becomes 000001500.
    return TimeCode::convertTimeToString(ms).remove(u':').remove(u',');
}

// Drives one window through each of the ways to set a time. The field and the playhead act on the
// selected line, so a row has to be clicked before they are used; the cell and the drag are told
// their row.
class LineTimingEntries : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        sound = TestMedia::sine(QDir(folder.path()), "sine.flac", 8, 0.5);
        ASSERT_FALSE(sound.isEmpty());
        window = showDocumentWith(linesWith(threeLines));
        window->resize(900, 700);
        panel = loadedMediaPanel(window);
        ASSERT_TRUE(panel);
        panel->openAudio(sound);
        // The playhead entry needs the file in the player to seek, and the drag works on the
        // loaded waveform.
        ASSERT_EVENTUALLY(panel->player()->hasFile() && panel->waveform()->hasPeaks(), 20000);
    }

    template <typename T> T *control(const char *name) const
    {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and so needs a
        // void function.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void chooseScope(int row)
    {
        const char *names[] = {"scopeRow0", "scopeRow1", "scopeRow2"};
        QTest::mouseClick(control<QAbstractButton>(names[row]), Qt::LeftButton);
    }

    void typeIntoField(Edge edge, qint64 ms)
    {
        auto *field = control<QLineEdit>(edge == Edge::Start ? "startTimeField" : "endTimeField");
        QTest::mouseClick(field, Qt::LeftButton);
        // The typed digits replace the whole old time instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, digitsOf(ms));
        QTest::keyClick(field, Qt::Key_Return);
    }

    void typeIntoCell(int row, Edge edge, qint64 ms)
    {
        QTableView *table = window->tableView();
        const int column =
            edge == Edge::Start ? SubtitleTableModel::StartColumn : SubtitleTableModel::EndColumn;
        const QRect cell = table->visualRect(window->tableModel()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // The open editor is taken from the keyboard focus. Anything else that holds the focus
        // gives null here, and the next check stops before typing.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell opened an editor";
        editor->selectAll();
        QTest::keyClicks(editor, digitsOf(ms));
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void setFromPlayhead(Edge edge, qint64 ms)
    {
        panel->player()->seek(ms);
        // Seeking is not immediate. Triggering the action earlier could take the old position of
        // the playhead.
        ASSERT_EVENTUALLY(!panel->player()->isSeeking() && panel->player()->position() == ms,
                          10000);
        control<QAction>(edge == Edge::Start ? "actionSetStartFromPlayhead"
                                             : "actionSetEndFromPlayhead")
            ->trigger();
    }

    // Drags the handle of one edge from the line's present time to |ms|, through real mouse events
    // on the waveform.
    void drag(int row, Edge edge, qint64 ms)
    {
        WaveformView *view = panel->waveform();
        const auto at = [view](qint64 time) { return QPoint(view->xOfTime(time), 20); };
        // A pixel covers a span of time, so only a time that survives the way to x and back can be
        // compared to the millisecond afterwards.
        ASSERT_EQ(view->timeAtX(view->xOfTime(ms)), ms) << "a time the pointer can reach";
        const SubtitleModel &line = window->subtitles()->line(row);
        // The press has to land where the edge is now, so its time is read from the line and not
        // from the case.
        const qint64 from =
            TimeCode::convertStringTosmTime(edge == Edge::Start ? line.FromTime() : line.ToTime());
        QTest::mousePress(view, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(view, at(ms));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(ms));
    }

    // Declared before the window, so it is destroyed after it: the sound file is removed only once
    // the window is gone.
    QTemporaryDir folder;
    QString sound;
    std::unique_ptr<Document> window;
    // Belongs to the window, which has it as a child; not deleted here.
    MediaPanel *panel = nullptr;
};

// One time to set and the lines expected from it, given twice because typed entries may move other
// times and the rest may not. A refused case expects the starting lines in both.
struct TimingCase
{
    const char *name;
    int scopeRow; // 2: the selected range without propagation
    int row;
    Edge edge;
    qint64 ms;
    QList<LineTimes> propagated; // after a typed time (field, cell)
    QList<LineTimes> alone;      // after the playhead or a drag
    bool refused;
};

} // namespace

TEST_F(LineTimingEntries, EveryEntryFollowsTheSameRuleAndOnlyTypedStartsPropagate)
{
    const QList<LineTimes> laterStart = {
        {u"00:00:01,500"_qs, u"00:00:02,000"_qs, u"一"_qs}, threeLines[1], threeLines[2]};
    // The start moves by 500 ms, from 1,000 to 1,500, and with it the line's own end and both
    // later lines.
    const QList<LineTimes> laterStartPropagated = {
        {u"00:00:01,500"_qs, u"00:00:02,500"_qs, u"一"_qs},
        {u"00:00:03,500"_qs, u"00:00:04,500"_qs, u"二"_qs},
        {u"00:00:05,500"_qs, u"00:00:06,000"_qs, u"三"_qs}};
    const QList<LineTimes> earlierEnd = {
        threeLines[0], {u"00:00:03,000"_qs, u"00:00:03,500"_qs, u"二"_qs}, threeLines[2]};
    // The last case uses scope 2 because propagation would hide the error: moving the start from
    // 5,000 to 5,800 would also carry the end from 5,500 to 6,300, and nothing would be refused.
    // The third sets an end of 2,500 on a line that starts at 3,000. An end moves nothing else, so
    // the second case expects the same lines from all entries.
    const TimingCase cases[] = {
        {"a later start", 0, 0, Edge::Start, 1500, laterStartPropagated, laterStart, false},
        {"an earlier end", 0, 1, Edge::End, 3500, earlierEnd, earlierEnd, false},
        {"an end before its start", 0, 1, Edge::End, 2500, threeLines, threeLines, true},
        {"a start after its end", 2, 2, Edge::Start, 5800, threeLines, threeLines, true},
    };
    struct Entry
    {
        const char *name;
        bool propagates;
        std::function<void(const TimingCase &)> set;
    };
    // |propagates| picks which of the two expected results applies to the entry.
    const Entry entries[] = {
        {"field", true, [this](const TimingCase &c) { typeIntoField(c.edge, c.ms); }},
        {"cell", true, [this](const TimingCase &c) { typeIntoCell(c.row, c.edge, c.ms); }},
        {"playhead", false, [this](const TimingCase &c) { setFromPlayhead(c.edge, c.ms); }},
        {"drag", false, [this](const TimingCase &c) { drag(c.row, c.edge, c.ms); }},
    };
    QUndoStack *stack = window->subtitles()->undoStack();
    for (const TimingCase &c : cases) {
        for (const Entry &entry : entries) {
            SCOPED_TRACE(std::string(c.name) + ", " + entry.name);
            clickRow(*window, c.row);
            chooseScope(c.scopeRow);
            // A refusal from the entry before would otherwise still stand in the status bar, where
            // an accepted time expects no text.
            window->statusBar()->clearMessage();
            entry.set(c);
            // The cell's editor closes, and a typed start's pass runs, once the
            // events of the key are done.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(timesOf(*window), entry.propagates ? c.propagated : c.alone);
            // The stack is empty before each entry, so the count is the number of steps this entry
            // made.
            EXPECT_EQ(stack->count(), c.refused ? 0 : 1);
            EXPECT_EQ(window->statusBar()->currentMessage(),
                      c.refused ? u"结束时间不能早于开始时间"_qs : QString());
            if (stack->canUndo()) {
                EXPECT_EQ(stack->undoText(), u"编辑章节");
                stack->undo();
            }
            // An undone step stays on the stack for redo and would still be counted for the next
            // entry.
            stack->clear();
            // Fatal, since every later combination would start from the wrong lines.
            ASSERT_EQ(timesOf(*window), threeLines);
        }
    }
}

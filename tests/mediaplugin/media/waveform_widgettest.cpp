/*
 * Drives the waveform strip of a real document window with simulated mouse events and checks what
 * reaches the subtitle lines, the undo stack and the status bar. The fixture builds a document of
 * two lines and takes its media panel. The mouse tests then open a generated sine, select a row
 * and aim through at(), which turns a time into a point on the strip. The peaks have to be there
 * before the mouse is used, so openSine() waits for them. The last test opens an unreadable file
 * instead and checks that the panel stays hidden.
 */
#include "media/mediapanel.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"

#include "model/timecode.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class WaveformStrip : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestMedia::hasFfmpeg())
            GTEST_SKIP() << "the ffmpeg program, which makes the test media, is not installed";
        window = showDocumentWith(linesWith(
            {{"00:00:01,000", "00:00:02,000", "一"}, {"00:00:03,000", "00:00:04,000", "二"}}));
        window->resize(900, 700);
        panel = loadedMediaPanel(window);
        ASSERT_TRUE(panel);
    }

    // Opens a sine of |seconds| and waits until its waveform is shown.
    void openSine(int seconds)
    {
        const QString path = TestMedia::sine(QDir(folder.path()), "sine.flac", seconds, 0.5);
        ASSERT_FALSE(path.isEmpty());
        panel->openAudio(path);
        ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
        ASSERT_TRUE(panel->waveform()->isVisible());
    }

    // Half the height keeps the point well inside the strip vertically, so a test chooses its
    // target by time alone.
    QPoint at(qint64 ms) const
    {
        WaveformView *view = panel->waveform();
        return {view->xOfTime(ms), view->height() / 2};
    }

    QTemporaryDir folder;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
};

TEST_F(WaveformStrip, DraggingAHandleMovesThatTimeAsOneUndoStep)
{
    openSine(6);
    clickRow(*window, 0);
    WaveformView *view = panel->waveform();
    QUndoStack *stack = window->subtitles()->undoStack();
    // Taken after the row is selected, so the comparison below counts just what the drag adds.
    const int steps = stack->count();

    QTest::mousePress(view, Qt::LeftButton, {}, at(2000));
    QTest::mouseMove(view, at(2300));
    QTest::mouseMove(view, at(2600));
    EXPECT_EQ(window->subtitles()->line(0).ToTime(), "00:00:02,000"); // not before release
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(2600));

    // A pixel covers several milliseconds, so the drop can miss 2,600 slightly. The time is read
    // back from the same pixel and must agree exactly with the line, while the distance from 2,600
    // may be up to one pixel's worth.
    const qint64 dropped = view->timeAtX(at(2600).x());
    EXPECT_NEAR(dropped, 2600, view->msPerPixel());
    EXPECT_EQ(window->subtitles()->line(0).ToTime(), TimeCode::convertTimeToString(dropped));
    EXPECT_EQ(window->subtitles()->line(0).FromTime(), "00:00:01,000");
    EXPECT_EQ(stack->count(), steps + 1);
    EXPECT_EQ(stack->undoText(), "编辑章节");

    window->subtitles()->undo();
    EXPECT_EQ(timesOf(*window)[0], (LineTimes{"00:00:01,000", "00:00:02,000", "一"}));
}

// The same rule as every other way of setting a time: an end before its start is
// refused, with the reason in the status bar.
TEST_F(WaveformStrip, AStartDraggedPastTheEndIsRefused)
{
    openSine(6);
    clickRow(*window, 1);
    WaveformView *view = panel->waveform();
    const QList<LineTimes> before = timesOf(*window);

    // The second line runs from 3,000 to 4,000, so this grabs its start and the drop at 4,800
    // would put it 800 ms past the end.
    QTest::mousePress(view, Qt::LeftButton, {}, at(3000));
    QTest::mouseMove(view, at(4800));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(4800));

    EXPECT_EQ(timesOf(*window), before);
    EXPECT_EQ(window->subtitles()->undoStack()->count(), 0);
    EXPECT_EQ(window->statusBar()->currentMessage(), u"结束时间不能早于开始时间");
}

TEST_F(WaveformStrip, AClickElsewhereMovesThePlayheadAndLeavesTheLines)
{
    openSine(6);
    clickRow(*window, 0);
    WaveformView *view = panel->waveform();
    const QList<LineTimes> before = timesOf(*window);

    // 2,800 lies in the gap between the lines, 200 ms before the second one starts, so the press
    // is meant to miss both handles.
    QTest::mouseClick(view, Qt::LeftButton, {}, at(2800));

    EXPECT_EQ(view->playhead(), view->timeAtX(at(2800).x()));
    EXPECT_EQ(timesOf(*window), before);
    EXPECT_FALSE(window->isEdited());
}

TEST_F(WaveformStrip, AFileThatCannotBeReadGivesALineAndNoPanel)
{
    QFile noise(folder.filePath("noise.mkv"));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    // One repeated byte has no container structure, so the .mkv name is all that suggests media.
    noise.write(QByteArray(50000, '\x5a'));
    noise.close();

    panel->openAudio(noise.fileName());

    // The failure is reported some time after openAudio() returns, so the message is waited for
    // before the other checks.
    ASSERT_EVENTUALLY(!window->statusBar()->currentMessage().isEmpty(), 20000);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("noise.mkv"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(window->isEdited());
}

} // namespace

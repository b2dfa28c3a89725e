// Dragging a handle on the real waveform strip: it lands on a keyframe or a
// neighbouring line's edge inside the snap distance, stays where it is dropped
// outside it or with Shift held, and the target shows while dragging.
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/menuclicks.h"
#include "widgets/app/modaldialog.h"

#include "model/timecode.h"
#include "model/usersettings.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One drop of the first line's end: where it is let go, what is held down, and the exact time it
// should take.
struct DragCase
{
    const char *name;
    qint64 dropMs;
    Qt::KeyboardModifiers modifiers;
    std::optional<qint64> landsOn; // nothing: where it was dropped
    // GoogleTest prints a parameter through this operator, so a failure names the case instead of
    // dumping its bytes.
    friend std::ostream &operator<<(std::ostream &out, const DragCase &c) { return out << c.name; }
};

// Prepares a strip on which snapping is on and three targets are near the first line's end at
// 2,000: keyframes at 2,600 and 4,000 and the next line's start at 3,000. dragEnd() moves that end
// and endMs() reads where it settled.
class SnappingStrip : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        // The menu item chosen further down is a toggle, so snapping ends up on just because the
        // settings start empty.
        UserSettings().clear();
        window = showDocumentWith(linesWith(
            {{"00:00:01,000", "00:00:02,000", "一"}, {"00:00:03,000", "00:00:04,000", "二"}}));
        window->resize(900, 700);
        panel = loadedMediaPanel(window);
        const QString sine = TestMedia::sine(QDir(folder.path()), "sine.flac", 6, 0.5);
        ASSERT_FALSE(sine.isEmpty());
        panel->openAudio(sine);
        ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
        importKeyframes("# keyframe format v1\nfps 25\n0\n65\n100\n"); // 0, 2600, 4000 ms
        ASSERT_EQ(panel->waveform()->keyframes(), (std::vector<qint64>{0, 2600, 4000}));
        chooseFromMenuBar(window->menuBar(), window->findChild<QMenu *>(u"menuTiming"_qs),
                          u"吸附到关键帧和相邻字幕"_qs);
        // The drags take hold of the selected line's handle, so row 0 must be current before
        // dragEnd().
        clickRow(*window, 0);
    }

    void importKeyframes(const QByteArray &text)
    {
        const QString path = folder.filePath(u"keys.txt"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // Queued before the menu item is chosen, because the file dialog blocks that call until it
        // is answered.
        answerNextModal([path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QFileInfo(path).absolutePath());
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
            name->setText(QFileInfo(path).fileName());
            QTest::keyClick(name, Qt::Key_Return);
        });
        chooseFromMenuBar(window->menuBar(), window->findChild<QMenu *>(u"menuTiming"_qs),
                          u"导入关键帧…"_qs);
    }

    QPoint at(qint64 ms) const
    {
        WaveformView *view = panel->waveform();
        return {view->xOfTime(ms), view->height() / 2};
    }

    // Drags the first line's end from 2,000 to |dropMs| with |modifiers| held.
    void dragEnd(qint64 dropMs, Qt::KeyboardModifiers modifiers)
    {
        WaveformView *view = panel->waveform();
        QTest::mousePress(view, Qt::LeftButton, {}, at(2000));
        // mouseMove() has no argument for modifiers, so the moves are sent with mouseEvent(). The
        // first stops 100 ms short, which makes this a drag under way rather than a single jump.
        QTest::mouseEvent(QTest::MouseMove, view, Qt::NoButton, modifiers, at(dropMs - 100));
        QTest::mouseEvent(QTest::MouseMove, view, Qt::NoButton, modifiers, at(dropMs));
        // Taken before the release, since the target is drawn during the drag and the picture is
        // needed afterwards.
        duringDrag = view->grab().toImage();
        QTest::mouseRelease(view, Qt::LeftButton, modifiers, at(dropMs));
    }

    qint64 endMs() const
    {
        return TimeCode::convertStringTosmTime(window->subtitles()->line(0).ToTime());
    }

    QTemporaryDir folder;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
    QImage duringDrag;
};

// The cases sit on both sides of the limit. 2,520 and 2,700 are 80 and 100 ms from the keyframe at
// 2,600 and snap to it; 2,400 is 200 ms away and stays. 2,920 is 320 ms from that keyframe but 80
// from the next line's start, so it takes 3,000.
class SnappingDrop : public SnappingStrip, public testing::WithParamInterface<DragCase>
{
};

} // namespace

TEST_P(SnappingDrop, HandleLandsOnTheTargetInsideTheDistanceOnly)
{
    const DragCase &c = GetParam();
    WaveformView *view = panel->waveform();
    dragEnd(c.dropMs, c.modifiers);
    if (c.landsOn) {
        // A snapped end must equal the target exactly, without the tolerance of one pixel that the
        // free drop below needs.
        EXPECT_EQ(endMs(), *c.landsOn);
        // The target was drawn as a bright band across the strip.
        const QColor drawn = duringDrag.pixelColor(view->xOfTime(*c.landsOn), 3);
        EXPECT_GT(drawn.lightness(), 180) << drawn.name().toStdString();
    } else {
        EXPECT_NEAR(endMs(), c.dropMs, view->msPerPixel());
    }
    // Snapped or not, a drop is one undo step. Importing the keyframes in SetUp added none to this
    // stack.
    EXPECT_EQ(window->subtitles()->undoStack()->count(), 1);
}

// The default distance is 150 ms. The second line starts at 3,000.
INSTANTIATE_TEST_SUITE_P(
    Drops, SnappingDrop,
    testing::Values(DragCase{"onto_keyframe", 2520, Qt::NoModifier, 2600},
                    DragCase{"past_keyframe", 2700, Qt::NoModifier, 2600},
                    DragCase{"outside_distance", 2400, Qt::NoModifier, std::nullopt},
                    DragCase{"shift_turns_it_off", 2520, Qt::ShiftModifier, std::nullopt},
                    DragCase{"onto_next_lines_start", 2920, Qt::NoModifier, 3000}));

// Choosing the item a second time undoes the choice made in SetUp. 2,520 snaps in the first case
// above, so staying there shows the switch at work.
TEST_F(SnappingStrip, TurnedOffTheHandleStaysWhereItIsDropped)
{
    chooseFromMenuBar(window->menuBar(), window->findChild<QMenu *>(u"menuTiming"_qs),
                      u"吸附到关键帧和相邻字幕"_qs);
    dragEnd(2520, Qt::NoModifier);
    EXPECT_NEAR(endMs(), 2520, panel->waveform()->msPerPixel());
}

TEST_F(SnappingStrip, DistanceSetInFramesWidensTheZone)
{
    answerNextModal([](QWidget *dialog) {
        auto *distance = dialog->findChild<QSpinBox *>(u"snapDistanceSpin"_qs);
        // Six frames at the 25 frames a second of the imported file are 6 * 40 = 240 ms; index 1
        // of the box selects frames as the unit.
        distance->setValue(6);
        dialog->findChild<QComboBox *>(u"snapUnitBox"_qs)->setCurrentIndex(1);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    chooseFromMenuBar(window->menuBar(), window->findChild<QMenu *>(u"menuTiming"_qs),
                      u"吸附距离…"_qs);
    dragEnd(2400, Qt::NoModifier); // 200 ms from 2,600: inside six frames (240 ms)
    EXPECT_EQ(endMs(), 2600);
}

// Setting the end from the playhead follows the same rule as dragging. The player may stop
// slightly after 2,520, but up to 2,600 that merely brings it nearer to the keyframe, so the
// expected result is exact.
TEST_F(SnappingStrip, EndSetFromThePlayheadSnapsToo)
{
    panel->player()->seek(2520);
    ASSERT_EVENTUALLY(!panel->player()->isSeeking() && panel->player()->position() >= 2520, 10000);
    // The shortcut below reaches the window only while it is active, and the dialogs used in SetUp
    // may have changed that.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get(), 500);
    QTest::keyClick(window->tableView(), Qt::Key_BracketRight, Qt::ControlModifier); // 设置结束时间
    EXPECT_EQ(endMs(), 2600);
}

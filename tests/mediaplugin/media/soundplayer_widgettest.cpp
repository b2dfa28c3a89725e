// A sound file opened alone plays through the player, without a picture: the
// jumps, 播放本行 and the times from the playhead work as with a video.
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/videoview.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"

#include "model/timecode.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QAction>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Gives each test a shown document with lines at 1000–2000 and 3000–4000 ms and a six-second tone
// already in the player, so that a test can seek at once. The folder is declared before the window
// and so outlives it: the sound's file is still there while the window is destroyed.
class SoundPlayer : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        sound = TestMedia::sine(QDir(folder.path()), "sine.flac", 6, 0.5);
        ASSERT_FALSE(sound.isEmpty());
        window = showDocumentWith(linesWith(
            {{"00:00:01,000", "00:00:02,000", "一"}, {"00:00:03,000", "00:00:04,000", "二"}}));
        window->resize(900, 700);
        panel = loadedMediaPanel(window);
        ASSERT_TRUE(panel);
        panel->openAudio(sound);
        ASSERT_EVENTUALLY(panel->player()->hasFile(), 20000);
    }

    // Seeks finish later than the call that starts them, so a position is read only after this
    // wait. The pass through the event loop then delivers what the end of the seek has queued for
    // the window.
    void settle()
    {
        ASSERT_EVENTUALLY(!panel->player()->isSeeking(), 10000);
        QCoreApplication::processEvents();
    }

    QString playhead() const { return TimeCode::convertTimeToString(panel->player()->position()); }

    QTemporaryDir folder;
    QString sound;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
};

TEST_F(SoundPlayer, EveryPlayerActionIsOffered)
{
    for (const char *name : {"actionPlayPause", "actionBack5", "actionBack1", "actionForward1",
                             "actionForward5", "actionPlayLine", "actionSetStartFromPlayhead",
                             "actionSetEndFromPlayhead", "actionFollowPlayback"}) {
        const auto *action = window->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_TRUE(action) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
    }
    const auto *play = window->findChild<QToolButton *>(QStringLiteral("playButton"));
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->isVisible());
    EXPECT_TRUE(panel->waveform()->isVisible());
    // Either no picture exists for a sound or it is hidden; both are accepted.
    EXPECT_TRUE(!panel->video() || !panel->video()->isVisible());
}

TEST_F(SoundPlayer, TimesAreTakenFromThePlayheadAfterKeyJumps)
{
    clickRow(*window, 0);
    settle();
    EXPECT_EQ(playhead(), QStringLiteral("00:00:01,000"));
    QUndoStack *stack = window->subtitles()->undoStack();

    // From 1000 the playhead goes five seconds on to 6000, then one back to 5000. Each jump is
    // settled before the next key, so that it starts from a place already reached.
    QTest::keyClick(window.get(), Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    settle();
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    settle();
    EXPECT_EQ(playhead(), QStringLiteral("00:00:05,000"));
    QTest::keyClick(window.get(), Qt::Key_BracketRight, Qt::ControlModifier);

    EXPECT_EQ(timesOf(*window)[0].to, QStringLiteral("00:00:05,000"));
    // The jumps leave nothing to undo; only the new end does, though it lies past the next line's
    // start at 3000.
    EXPECT_EQ(stack->count(), 1);
}

TEST_F(SoundPlayer, PlayingTheLineStopsAtItsEnd)
{
    clickRow(*window, 1);
    settle();

    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);

    // The player is paused before the key takes effect, so the start has to be seen first;
    // otherwise the wait for the pause could pass before anything has played.
    EXPECT_EVENTUALLY(!panel->player()->isPaused(), 5000);
    EXPECT_EVENTUALLY(panel->player()->isPaused(), 10000);
    EXPECT_GE(panel->player()->position(), 4000);
    // Playback may run past the end at 4000 a little before it halts, by less than half a second.
    EXPECT_LT(panel->player()->position(), 4500);
}

TEST_F(SoundPlayer, ClickingTheSelectedLineGoesBackToItsStart)
{
    clickRow(*window, 1);
    settle();
    panel->player()->seek(4500);
    settle();

    // The row is selected already, so the selection does not change here: the click itself has to
    // move the playhead back from 4500, which is past the line's end.
    clickRow(*window, 1);
    settle();

    EXPECT_EQ(playhead(), QStringLiteral("00:00:03,000"));
}

// 拆分字幕 ends the first half at the playhead when it is inside the line, and
// divides the times by the characters otherwise.
TEST_F(SoundPlayer, SplittingALineCutsItAtThePlayheadInsideIt)
{
    struct Case
    {
        const char *name;
        qint64 playhead;
        QString cut;
    };
    // The line runs from 1000 to 2000 with two characters. A playhead at 1300 is inside and
    // becomes the cut; one at 2500 is outside, so one character of two gives 1000 + 1000 / 2 =
    // 1500.
    const Case cases[] = {
        {"inside the line", 1300, u"00:00:01,300"_qs},
        {"after the line", 2500, u"00:00:01,500"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window->subtitles()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                                   u"一二"_qs);
        clickRow(*window, 0);
        settle();
        panel->player()->seek(c.playhead);
        settle();
        // The cut is compared to the millisecond, so a player that landed elsewhere would make the
        // checks below meaningless.
        ASSERT_EQ(panel->player()->position(), c.playhead);
        window->findChild<QAction *>(QStringLiteral("actionSplitLine"))->trigger();
        const QList<LineTimes> times = timesOf(*window);
        ASSERT_EQ(times.size(), 3);
        EXPECT_EQ(times[0], (LineTimes{u"00:00:01,000"_qs, c.cut, u"一"_qs}));
        EXPECT_EQ(times[1], (LineTimes{c.cut, u"00:00:02,000"_qs, u"二"_qs}));
        // The first undo joins the halves, the second takes back the two-character text, so the
        // next case starts from the lines of SetUp.
        window->subtitles()->undo();
        window->subtitles()->undo();
    }
}

// The switch says whether it is on, and stands out while it is.
TEST_F(SoundPlayer, TheFollowSwitchShowsWhetherItIsOn)
{
    auto *follow = window->findChild<QToolButton *>(QStringLiteral("followPlaybackButton"));
    ASSERT_TRUE(follow);
    const auto *action = window->findChild<QAction *>(QStringLiteral("actionFollowPlayback"));
    ASSERT_TRUE(action);
    // Taken while the switch is on, which it is from the start, to compare with after the click.
    const QString onText = follow->text();
    const QImage onLook = follow->grab().toImage();
    ASSERT_TRUE(follow->isChecked());

    QTest::mouseClick(follow, Qt::LeftButton);

    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(follow->isChecked());
    EXPECT_NE(follow->text(), onText);
    EXPECT_TRUE(onText.endsWith(u"开")) << onText.toStdString();
    EXPECT_TRUE(follow->text().endsWith(u"关")) << follow->text().toStdString();
    EXPECT_NE(follow->grab().toImage(), onLook);
}

} // namespace

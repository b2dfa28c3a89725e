#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/playersubtitlefeed.h"
#include "media/videoview.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/filedropdriver.h"

#include "model/timecode.h"
#include "support/eventually.h"
#include "support/testmedia.h"
#include "videodisplay.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QOpenGLContext>
#include <QStatusBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWindow>

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <chrono>
#include <thread>

namespace {

const QString magentaText = QStringLiteral("{\\an2\\fs60\\bord0\\shad0\\c&HFF00FF&}MMMMMM");
const QString greenText = QStringLiteral("{\\an2\\fs60\\bord0\\shad0\\c&H00FF00&}MMMMMM");

// Pixels of |image|'s lower half within a small distance of |colour|.
int pixelsNear(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                60)
                ++count;
        }
    return count;
}

// An ASS script of one line, |text|, over the clip's first five seconds.
bool writeScript(const QString &path, const QString &text)
{
    QFile script(path);
    return script.open(QIODevice::WriteOnly) &&
           script.write(
               "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, "
               "Fontname, Fontsize, Bold\nStyle: Default,DejaVu Sans,20,-1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
               "Text\nDialogue: 0,0:00:00.00,0:00:05.00,Default,,0,0,0,," +
               text.toUtf8() + "\n") > 0;
}

// Under Xvfb with software OpenGL (the video_panel test, scripts/with-display).
class VideoPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        SKIP_WITHOUT_VIDEO_DISPLAY();
        video = TestMedia::video(QDir(folder.path()), "clip.mkv");
        ASSERT_FALSE(video.isEmpty());
        window = showDocumentWith(linesWith({{"00:00:01,000", "00:00:03,000", magentaText},
                                             {"00:00:04,000", "00:00:05,000", "second"}}));
        window->resize(900, 1000);
        panel = loadedMediaPanel(window);
        ASSERT_TRUE(panel);
    }

    void openVideoAtFirstLine()
    {
        panel->openVideo(video);
        ASSERT_EVENTUALLY(panel->player()->hasFile(), 20000);
        ASSERT_EVENTUALLY(panel->video()->isRendering(), 10000);
        clickRow(*window, 0);
        settleAt(1000);
    }

    // Waits until the player has finished seeking to |ms|: the playhead is then on
    // the first frame at or after it (a frame lasts 40 ms).
    void settleAt(qint64 ms)
    {
        ASSERT_EVENTUALLY(!panel->player()->isSeeking(), 10000);
        EXPECT_GE(panel->player()->position(), ms);
        EXPECT_LT(panel->player()->position(), ms + 40);
    }

    QImage frame() const { return panel->video()->grabPicture(); }

    QTemporaryDir folder;
    QString video;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
};

// The test picture has a magenta and a green bar of the same size; the line's
// letters tip the lower half of the picture towards their colour.
TEST_F(VideoPanel, TheLineIsDrawnOnThePictureAndAnEditRedrawsIt)
{
    const auto leads = [this](QColor colour, QColor other) {
        const QImage picture = frame();
        return pixelsNear(picture, colour) > pixelsNear(picture, other) + 2000;
    };
    openVideoAtFirstLine();
    ASSERT_EVENTUALLY(leads(Qt::magenta, Qt::green), 10000);

    window->subtitles()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                               greenText);

    ASSERT_EVENTUALLY(leads(Qt::green, Qt::magenta), 10000);
}

// mpv reads a new or reloaded track on a thread of its own: the lines must reach
// the paused picture also when the track is ready while a seek is under way,
// which each round gives a chance to.
TEST_F(VideoPanel, LinesGivenToAPausedPlayerAsItSeeksAreDrawn)
{
    MpvPlayer player;
    VideoView view(&player);
    view.resize(640, 360);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(view.start());
    player.open(video);
    ASSERT_EVENTUALLY(player.hasFile(), 20000);
    ASSERT_EVENTUALLY(view.framesAnnounced() > 0, 10000);
    const QString script = folder.filePath("lines.ass");
    const auto leads = [&view](QColor colour, QColor other) {
        const QImage picture = view.grabPicture();
        return pixelsNear(picture, colour) > pixelsNear(picture, other) + 2000;
    };

    // The first is added, the others are the same file read again, as after edits.
    for (int round = 0; round < 10; ++round) {
        const bool green = round % 2 == 1;
        ASSERT_TRUE(writeScript(script, green ? greenText : magentaText));
        player.showSubtitles(script);
        player.seek(500 + round * 400);
        const QColor shown = green ? QColor(Qt::green) : QColor(Qt::magenta);
        const QColor replaced = green ? QColor(Qt::magenta) : QColor(Qt::green);
        ASSERT_EVENTUALLY(leads(shown, replaced), 10000) << "round " << round;
    }
}

// A window closed destroys its native windows before its children: the
// picture's drawing thread, perhaps drawing then, must let go of its surface
// first. Each round gives the fault a chance to show.
TEST_F(VideoPanel, AWindowClosedWithAVideoOpenClosesCleanly)
{
    for (int round = 0; round < 10; ++round) {
        panel->openVideo(video);
        ASSERT_EVENTUALLY(panel->player()->hasFile(), 20000);
        ASSERT_EVENTUALLY(panel->video()->isRendering(), 10000);
        ASSERT_EVENTUALLY(panel->video()->framesAnnounced() > 0, 10000);

        window.reset();

        window = showDocumentWith(linesWith({{"00:00:01,000", "00:00:03,000", magentaText}}));
        panel = loadedMediaPanel(window);
        ASSERT_TRUE(panel);
    }
}

// A long document reaches the player only around the playhead: a seek from far
// away must bring the line there before the player shows the new place.
TEST_F(VideoPanel, ASeekInALongDocumentShowsTheLineThere)
{
    QList<LineTimes> times{{"00:00:01,000", "00:00:03,000", magentaText},
                           {"00:00:04,000", "00:00:05,000", "second"}};
    for (int i = 0; i < 3000; ++i)
        times.append({TimeCode::convertTimeToString(3600000 + i * 3000),
                      TimeCode::convertTimeToString(3600000 + i * 3000 + 2000), "far"});
    window->subtitles()->setArray(linesWith(times));
    const auto copyHoldsTheLine = [this] {
        QFile copy(panel->subtitleFeed()->path());
        return copy.open(QIODevice::ReadOnly) && copy.readAll().contains("MMMMMM");
    };
    openVideoAtFirstLine();
    window->selectRow(2000);
    ASSERT_FALSE(copyHoldsTheLine());

    window->selectRow(0);

    EXPECT_TRUE(copyHoldsTheLine()) << "before the player has moved";
    settleAt(1000);
    const auto magentaLeads = [this] {
        const QImage picture = frame();
        return pixelsNear(picture, Qt::magenta) > pixelsNear(picture, Qt::green) + 2000;
    };
    EXPECT_EVENTUALLY(magentaLeads(), 10000);
}

TEST_F(VideoPanel, TimesSetFromThePlayheadAreOneUndoStepEach)
{
    openVideoAtFirstLine();
    panel->player()->seek(1480);
    settleAt(1480);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QUndoStack *stack = window->subtitles()->undoStack();
    const int steps = stack->count();

    QTest::keyClick(window.get(), Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(timesOf(*window)[0].from, TimeCode::convertTimeToString(panel->player()->position()));
    panel->player()->seek(2520);
    settleAt(2520);
    QTest::keyClick(window.get(), Qt::Key_BracketRight, Qt::ControlModifier);

    EXPECT_EQ(timesOf(*window)[0].to, TimeCode::convertTimeToString(panel->player()->position()));
    EXPECT_EQ(stack->count(), steps + 2);
    window->subtitles()->undo();
    window->subtitles()->undo();
    EXPECT_EQ(timesOf(*window)[0], (LineTimes{"00:00:01,000", "00:00:03,000", magentaText}));
}

// The document window is the same native window, where it was and as large,
// after a file that cannot be played and after a video.
TEST_F(VideoPanel, OpeningAVideoLeavesTheWindowWhereItIs)
{
    QFile noise(folder.filePath("noise.mkv"));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    noise.write(QByteArray(50000, '\x5a'));
    noise.close();
    window->move(120, 40);
    ASSERT_EVENTUALLY(window->windowHandle()->position() == QPoint(120, 40), 5000);
    const WId native = window->winId();
    const QRect placed = window->windowHandle()->geometry();

    panel->openVideo(noise.fileName());
    ASSERT_EVENTUALLY(window->statusBar()->currentMessage().contains("noise.mkv"), 20000);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->winId(), native);
    EXPECT_EQ(window->windowHandle()->geometry(), placed);

    panel->openVideo(video);
    ASSERT_EVENTUALLY(panel->player()->hasFile(), 20000);
    ASSERT_EVENTUALLY(panel->video()->framesAnnounced() > 0, 10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->winId(), native);
    EXPECT_EQ(window->windowHandle()->geometry(), placed);
}

// What is heard is what the waveform shows: a sound opened with a video open
// takes the place of the video's own, and the picture stays.
TEST_F(VideoPanel, ASoundOpenedOverAVideoReplacesItsSound)
{
    openVideoAtFirstLine();
    const QString sound = TestMedia::sine(QDir(folder.path()), "sine.flac", 6, 0.5);
    ASSERT_FALSE(sound.isEmpty());
    const auto playsExternalSound = [this] {
        char *external =
            mpv_get_property_string(panel->player()->handle(), "current-tracks/audio/external");
        const bool yes = external && qstrcmp(external, "yes") == 0;
        mpv_free(external);
        return yes;
    };
    ASSERT_FALSE(playsExternalSound());

    panel->openAudio(sound);

    EXPECT_EVENTUALLY(playsExternalSound(), 10000);
    EXPECT_EVENTUALLY(panel->audioPath() == sound, 20000);
    EXPECT_EQ(panel->videoPath(), video);
    EXPECT_TRUE(panel->video()->isVisible());
    EXPECT_TRUE(panel->player()->hasFile());
}

TEST_F(VideoPanel, AFileThatCannotBePlayedGivesALineAndEditingGoesOn)
{
    QFile noise(folder.filePath("noise.mkv"));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    noise.write(QByteArray(50000, '\x5a'));
    noise.close();

    panel->openVideo(noise.fileName());

    ASSERT_EVENTUALLY(window->statusBar()->currentMessage().contains("noise.mkv"), 20000);
    EXPECT_FALSE(panel->video()->isVisible());
    EXPECT_FALSE(window->isEdited());
    window->addSubtitle();
    EXPECT_EQ(window->subtitles()->lineCount(), 3);
}

// In this clip a frame starts every 40 ms from 21 ms: after the first line's seek
// the jump lands exactly on a frame, which mpv reports at the seek, not after it.
TEST_F(VideoPanel, AJumpShowsTheNewPlayheadInTheTimeAndOnTheWaveform)
{
    openVideoAtFirstLine();
    const qint64 jumpedTo = panel->player()->position() + 1000;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::keyClick(window.get(), Qt::Key_Right, Qt::AltModifier);
    settleAt(jumpedTo);

    const auto *time = window->findChild<QLabel *>(QStringLiteral("playTimeLabel"));
    ASSERT_TRUE(time);
    const QString shown = TimeCode::convertTimeToString(jumpedTo);
    EXPECT_EVENTUALLY(time->text() == shown, 5000) << qPrintable(time->text());
    EXPECT_EQ(panel->waveform()->playhead(), jumpedTo);
}

// mpv reports a seek's end when the window may have made another seek already:
// the playhead settles where the last one goes, not at the earlier seek's frame.
TEST_F(VideoPanel, ASeekMadeWhileAnEarlierOneEndsSettlesWhereItGoes)
{
    openVideoAtFirstLine();
    mpv_handle *mpv = panel->player()->handle();
    const auto mpvIsAt = [mpv](double seconds) {
        double position = 0;
        int seeking = 1;
        return mpv_get_property(mpv, "time-pos", MPV_FORMAT_DOUBLE, &position) >= 0 &&
               mpv_get_property(mpv, "seeking", MPV_FORMAT_FLAG, &seeking) >= 0 && !seeking &&
               position >= seconds;
    };

    panel->player()->seek(3000);
    // mpv ends this seek while the window reads none of its events.
    for (int wait = 0; wait < 200 && !mpvIsAt(3.0); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(mpvIsAt(3.0));
    panel->player()->seek(5000);

    settleAt(5000);
}

// A playlist named like a video is refused: the editor never goes where it points.
TEST_F(VideoPanel, APlaylistInDisguiseIsNotFollowed)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QFile list(folder.filePath("list.mp4"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("#EXTM3U\nhttp://127.0.0.1:" + QByteArray::number(server.serverPort()) +
               "/film.mkv\n");
    list.close();

    panel->openVideo(list.fileName());

    ASSERT_EVENTUALLY(window->statusBar()->currentMessage().contains("list.mp4"), 20000);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(u"不是能识别的视频文件"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(server.hasPendingConnections());
    EXPECT_FALSE(panel->player()->hasFile());
}

TEST_F(VideoPanel, AVideoDroppedOnTheTableOrThePicturePlaysAndTheLinesStay)
{
    const QList<LineTimes> lines = timesOf(*window);
    ModalWatch modals;

    ASSERT_TRUE(dropFileAt(window->tableView()->viewport(), video));
    ASSERT_EVENTUALLY(panel->player()->hasFile(), 20000);
    ASSERT_EVENTUALLY(panel->video()->isRendering(), 10000);
    EXPECT_EQ(panel->videoPath(), video);
    clickRow(*window, 0);
    settleAt(1000);
    EXPECT_EVENTUALLY(pixelsNear(frame(), Qt::magenta) > pixelsNear(frame(), Qt::green) + 2000,
                      10000);
    panel->player()->setPaused(false);
    EXPECT_EVENTUALLY(panel->player()->position() > 1500, 10000);

    // Another video dropped on the picture takes its place.
    const QString other = folder.filePath("other.MKV");
    ASSERT_TRUE(QFile::copy(video, other));
    ASSERT_TRUE(dropFileAt(panel->video(), other));
    EXPECT_EVENTUALLY(panel->videoPath() == other && panel->player()->hasFile(), 20000);

    EXPECT_EQ(modals.count(), 0);
    EXPECT_EQ(timesOf(*window), lines);
    EXPECT_FALSE(window->isEdited());
    EXPECT_EQ(window->subtitles()->undoStack()->count(), 0);
}

} // namespace

// A picture of the document window with a video open, its current line drawn on
// the picture, for the README. Written only when CUELINE_SCREENSHOT_DIR names a
// folder (scripts/screenshot-panels runs it on a display with OpenGL).
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/videoview.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"

#include "support/eventually.h"
#include "support/testmedia.h"
#include "videodisplay.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(VideoPanelScreenshot, SavesTheWindowWithALineOnThePicture)
{
    const QString folder = qEnvironmentVariable("CUELINE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "CUELINE_SCREENSHOT_DIR is not set";
    SKIP_WITHOUT_FFMPEG();
    SKIP_WITHOUT_VIDEO_DISPLAY();
    QTemporaryDir media;
    // A tone that swells and fades like speech, so that the waveform has a shape.
    const QString video =
        TestMedia::video(QDir(media.path()), "sample.mkv", "640x360", 16,
                         "0.8*sin(2*PI*330*t)*abs(sin(PI*t/1.7))*(0.4+0.6*abs(sin(PI*t/5.3)))");
    ASSERT_FALSE(video.isEmpty());
    Document window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(window.openFile(QStringLiteral(CUELINE_FIXTURES_DIR "/app/sample_zh.srt")));
    window.resize(1100, 860);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *panel = loadedMediaPanel(&window);

    panel->openVideo(video);
    ASSERT_EVENTUALLY(panel->player()->hasFile(), 20000);
    ASSERT_EVENTUALLY(panel->video()->isRendering(), 10000);
    ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
    clickRow(window, 3);
    ASSERT_EVENTUALLY(!panel->player()->isSeeking(), 10000);
    // A second into the line, so that the playhead stands apart from its start.
    panel->player()->seek(10500);
    ASSERT_EVENTUALLY(!panel->player()->isSeeking(), 10000);
    // The player draws the line with the next frames it renders.
    QTest::qWait(1000);

    // The picture is drawn in a native window of its own, which grab() does not see.
    QImage shot = window.grab().toImage();
    QPainter(&shot).drawImage(
        QRect(panel->video()->mapTo(&window, QPoint()), panel->video()->size()),
        panel->video()->grabPicture());
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(u"editor-video.png"_qs)));
}

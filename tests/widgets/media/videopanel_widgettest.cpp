/*
 * Plays a generated clip in a real document window and checks that the subtitle line is drawn on
 * the picture, follows edits and seeks, and can take its times from the playhead. SetUp() makes
 * the clip and the window; openVideoAtFirstLine() then loads it, waits for rendering and puts the
 * playhead on the first line. Whether text is visible is judged by counting coloured pixels in
 * grabbed frames. Loading, seeking and drawing finish later than the calls that start them, so
 * tests poll with time limits.
 */
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/playersubtitlefeed.h"
#include "media/videoview.h"
#include "widgets/app/documentwindowdriver.h"

#include "model/timecode.h"
#include "support/testmedia.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Large letters without border or shadow at the bottom centre give many pixels of one pure colour
// in the lower half. Both texts have the same shape, so only the colour tells them apart.
const QString magentaText = QStringLiteral("{\\an2\\fs60\\bord0\\shad0\\c&HFF00FF&}MMMMMM");
const QString greenText = QStringLiteral("{\\an2\\fs60\\bord0\\shad0\\c&H00FF00&}MMMMMM");

// Pixels of |image|'s lower half within a small distance of |colour|.
int pixelsNear(const QImage &image, QColor colour)
{
    int count = 0;
    // Starts at half the height, where the subtitle is drawn; the upper half could only add pixels
    // of the test picture.
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The three channel differences are added up. Against magenta (255, 0, 255) a pixel
            // (240, 20, 250) is 15 + 20 + 5 = 40 away and counts, while (220, 30, 255) is 65 away
            // and does not. This leaves room for changes by video compression.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <
                60)
                ++count;
        }
    return count;
}

// Under Xvfb with software OpenGL (the video_panel test, scripts/with-display).
class VideoPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestMedia::hasFfmpeg())
            GTEST_SKIP() << "the ffmpeg program, which makes the test media, is not installed";
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "the video panel needs a display with OpenGL: run it through "
                            "scripts/with-display";
        // Only tries whether a context can be created; a video view without one could draw
        // nothing, and the tests are skipped instead of failing.
        QOpenGLContext probe;
        if (!probe.create())
            GTEST_SKIP() << "no OpenGL context can be made on this display";
        // At 25 frames a second a frame lasts 40 ms, which settleAt() relies on. Six seconds cover
        // both subtitle lines.
        video = TestMedia::make(QDir(folder.path()), "clip.mkv",
                                {QStringLiteral("testsrc2=size=320x240:rate=25:duration=6"),
                                 QStringLiteral("sine=frequency=440:sample_rate=48000:duration=6")},
                                {QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                                 QStringLiteral("-q:v"), QStringLiteral("4"),
                                 QStringLiteral("-c:a"), QStringLiteral("aac")});
        ASSERT_FALSE(video.isEmpty());
        window = showDocumentWith(linesWith({{"00:00:01,000", "00:00:03,000", magentaText},
                                             {"00:00:04,000", "00:00:05,000", "second"}}));
        window->resize(900, 900);
        panel = window->findChild<MediaPanel *>();
        ASSERT_TRUE(panel);
    }

    // The order matters: the file must be loaded and the view drawing before the row is clicked,
    // as that click is what sends the playhead to the line's start at 1000 ms.
    void openVideoAtFirstLine()
    {
        panel->openVideo(video);
        QTRY_VERIFY_WITH_TIMEOUT(panel->player()->hasFile(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(panel->video()->isRendering(), 10000);
        clickRow(*window, 0);
        settleAt(1000);
    }

    // Waits until the player has finished seeking to |ms|: the playhead is then on
    // the first frame at or after it (a frame lasts 40 ms).
    void settleAt(qint64 ms)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!panel->player()->isSeeking(), 10000);
        EXPECT_GE(panel->player()->position(), ms);
        // The range is one frame long: for 1480 the position may be 1480 to 1519.
        EXPECT_LT(panel->player()->position(), ms + 40);
    }

    QImage frame() const { return panel->video()->grabFramebuffer(); }

    // Declared before |window| and so destroyed after it: the clip's folder is still there while
    // the window and its player are taken down.
    QTemporaryDir folder;
    QString video;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
};

// The test picture has a magenta and a green bar of the same size; the line's
// letters tip the lower half of the picture towards their colour.
TEST_F(VideoPanel, TheLineIsDrawnOnThePictureAndAnEditRedrawsIt)
{
    // The picture's own bars count about the same for both colours and cancel out, so a lead of
    // more than 2000 pixels has to come from the letters. A new frame is grabbed on each call,
    // which makes it fit for polling.
    const auto leads = [this](QColor colour, QColor other) {
        const QImage picture = frame();
        return pixelsNear(picture, colour) > pixelsNear(picture, other) + 2000;
    };
    openVideoAtFirstLine();
    QTRY_VERIFY_WITH_TIMEOUT(leads(Qt::magenta, Qt::green), 10000);

    // Nothing seeks between the two checks, so the picture must change because of the edit alone.
    window->subtitles()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                               greenText);

    QTRY_VERIFY_WITH_TIMEOUT(leads(Qt::green, Qt::magenta), 10000);
}

// A long document reaches the player only around the playhead: a seek from far
// away must bring the line there before the player shows the new place.
TEST_F(VideoPanel, ASeekInALongDocumentShowsTheLineThere)
{
    QList<LineTimes> times{{"00:00:01,000", "00:00:03,000", magentaText},
                           {"00:00:04,000", "00:00:05,000", "second"}};
    // Far lines start at one hour and follow every 3 s, each 2 s long: for i = 1 from 3603000 to
    // 3605000 ms. They push the document well past what is handed to the player at once.
    for (int i = 0; i < 3000; ++i)
        times.append({TimeCode::convertTimeToString(3600000 + i * 3000),
                      TimeCode::convertTimeToString(3600000 + i * 3000 + 2000), "far"});
    window->subtitles()->setArray(linesWith(times));
    // Reads the subtitle file that the player is given and looks for the letters found only in the
    // first line. A file that cannot be opened counts as not holding it.
    const auto copyHoldsTheLine = [this] {
        QFile copy(panel->subtitleFeed()->path());
        return copy.open(QIODevice::ReadOnly) && copy.readAll().contains("MMMMMM");
    };
    openVideoAtFirstLine();
    window->selectRow(2000);
    // Row 2000 is the far line with i = 1998, at 9594000 ms, so the first line must have left the
    // copy. Without this check the one after selecting row 0 could pass with a copy that never
    // changed.
    ASSERT_FALSE(copyHoldsTheLine());

    window->selectRow(0);

    // Checked at once, with no wait: selecting the row has to update the copy before it returns.
    EXPECT_TRUE(copyHoldsTheLine()) << "before the player has moved";
    settleAt(1000);
    const auto magentaLeads = [this] {
        const QImage picture = frame();
        return pixelsNear(picture, Qt::magenta) > pixelsNear(picture, Qt::green) + 2000;
    };
    QTRY_VERIFY_WITH_TIMEOUT(magentaLeads(), 10000);
}

TEST_F(VideoPanel, TimesSetFromThePlayheadAreOneUndoStepEach)
{
    openVideoAtFirstLine();
    panel->player()->seek(1480);
    settleAt(1480);
    // The two shortcuts below need an active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QUndoStack *stack = window->subtitles()->undoStack();
    // Steps are counted from here, so the result does not depend on what is already on the stack.
    const int steps = stack->count();

    QTest::keyClick(window.get(), Qt::Key_BracketLeft, Qt::ControlModifier);
    // Compared with the player's real position and not with 1480, since the playhead may stop up
    // to 39 ms later.
    EXPECT_EQ(timesOf(*window)[0].from, TimeCode::convertTimeToString(panel->player()->position()));
    panel->player()->seek(2520);
    settleAt(2520);
    QTest::keyClick(window.get(), Qt::Key_BracketRight, Qt::ControlModifier);

    EXPECT_EQ(timesOf(*window)[0].to, TimeCode::convertTimeToString(panel->player()->position()));
    EXPECT_EQ(stack->count(), steps + 2);
    // The second step is undone first, then the first, which brings back both original times and
    // leaves the text alone.
    window->subtitles()->undo();
    window->subtitles()->undo();
    EXPECT_EQ(timesOf(*window)[0], (LineTimes{"00:00:01,000", "00:00:03,000", magentaText}));
}

TEST_F(VideoPanel, AFileThatCannotBePlayedGivesALineAndEditingGoesOn)
{
    QFile noise(folder.filePath("noise.mkv"));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    // One byte repeated has no structure that a player could read as video, in spite of the file's
    // ending.
    noise.write(QByteArray(50000, '\x5a'));
    noise.close();

    panel->openVideo(noise.fileName());

    // The failure is reported later through the status bar, and the message has to name the file.
    QTRY_VERIFY_WITH_TIMEOUT(window->statusBar()->currentMessage().contains("noise.mkv"), 20000);
    EXPECT_FALSE(panel->video()->isVisible());
    EXPECT_FALSE(window->isEdited());
    // The two lines from SetUp() and the new one make three, so the document can still be edited
    // after the failure.
    window->addSubtitle();
    EXPECT_EQ(window->subtitles()->lineCount(), 3);
}

} // namespace

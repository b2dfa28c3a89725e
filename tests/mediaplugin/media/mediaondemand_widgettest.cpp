// The media library is loaded when a window first needs it: a window that never
// opens a video or sound has no player, and one that cannot load the library says
// why and goes on editing. These tests load the real plugin file, as the editor
// does, in place of the media code linked into the test program.
#include "app/document.h"
#include "mediapart/mediapartloader.h"
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/filedropdriver.h"

#include "support/eventually.h"
#include "support/testmedia.h"
#include "videodisplay.h"

#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

CreateMediaPart linkedIn = nullptr;

// Every object of the class named |className| under |window|, whichever copy of
// the code made it (the plugin has its own).
int objectsOfClass(const QObject &window, const char *className)
{
    int count = 0;
    for (const QObject *object : window.findChildren<QObject *>())
        count += qstrcmp(object->metaObject()->className(), className) == 0;
    return count;
}

class MediaOnDemand : public testing::Test
{
protected:
    void SetUp() override
    {
        // What the test program's windows use, to be put back.
        linkedIn = MediaPartLoader::entryPoint(nullptr);
        MediaPartLoader::setBuiltIn(nullptr);
        MediaPartLoader::setLibraryPath(QStringLiteral(CUELINE_BIN_DIR) +
                                        QStringLiteral("/../lib/libcueline_mediaplugin.so"));
        window = showDocumentWith(linesWith(
            {{"00:00:01,000", "00:00:02,000", "一"}, {"00:00:03,000", "00:00:04,000", "二"}}));
    }

    void TearDown() override
    {
        window.reset();
        MediaPartLoader::setLibraryPath({});
        MediaPartLoader::setBuiltIn(linkedIn);
    }

    QPushButton *placeholder() const
    {
        return window->findChild<QPushButton *>(QStringLiteral("openVideoPlaceholder"));
    }

    QTemporaryDir folder;
    std::unique_ptr<Document> window;
};

TEST_F(MediaOnDemand, AWindowThatOpensNoMediaHasNoPlayerAndOffersToOpenAVideo)
{
    window->subtitles()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                               QStringLiteral("改过"));
    QCoreApplication::processEvents();

    EXPECT_EQ(objectsOfClass(*window, "MpvPlayer"), 0);
    EXPECT_EQ(objectsOfClass(*window, "MediaPanel"), 0);
    ASSERT_TRUE(placeholder());
    EXPECT_TRUE(placeholder()->isVisible());
    EXPECT_EQ(placeholder()->text(), QStringLiteral("打开视频"));
}

TEST_F(MediaOnDemand, ASoundDroppedLoadsThePluginWithItsPlayer)
{
    SKIP_WITHOUT_FFMPEG();
    const QString sound = TestMedia::sine(QDir(folder.path()), "sine.flac", 2, 0.5);
    ASSERT_FALSE(sound.isEmpty());

    ASSERT_TRUE(dropFileAt(window->tableView()->viewport(), sound));

    EXPECT_EQ(objectsOfClass(*window, "MpvPlayer"), 1);
    EXPECT_EQ(objectsOfClass(*window, "MediaPanel"), 1);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty())
        << window->statusBar()->currentMessage().toStdString();
    auto *playPause = window->findChild<QAction *>(QStringLiteral("actionPlayPause"));
    ASSERT_TRUE(playPause);
    ASSERT_EVENTUALLY(playPause->isEnabled(), 20000);
    EXPECT_FALSE(placeholder()->isVisible()) << "the panel has taken its place";
}

TEST_F(MediaOnDemand, AMissingPluginIsSaidAndEditingGoesOn)
{
    MediaPartLoader::setLibraryPath(folder.filePath(QStringLiteral("libcueline_mediaplugin.so")));
    const QString sound = folder.filePath(QStringLiteral("sine.flac"));

    ASSERT_TRUE(dropFileAt(window->tableView()->viewport(), sound));

    const QString message = window->statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("无法打开视频和音频"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("libcueline_mediaplugin.so")))
        << message.toStdString();
    EXPECT_EQ(objectsOfClass(*window, "MediaPanel"), 0);
    window->subtitles()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                               QStringLiteral("改过"));
    EXPECT_EQ(window->subtitles()->line(0).SubtitleString(), QStringLiteral("改过"));
    EXPECT_EQ(window->subtitles()->lineCount(), 2);
    EXPECT_TRUE(window->isEdited());
}

// Under Xvfb with software OpenGL, with the video panel's tests.
using VideoOnDemand = MediaOnDemand;

TEST_F(VideoOnDemand, AVideoOpenedLoadsThePluginAndShowsThePicture)
{
    SKIP_WITHOUT_FFMPEG();
    SKIP_WITHOUT_VIDEO_DISPLAY();
    const QString video = TestMedia::video(QDir(folder.path()), "clip.mkv");
    ASSERT_FALSE(video.isEmpty());
    EXPECT_EQ(objectsOfClass(*window, "MpvPlayer"), 0);

    ASSERT_TRUE(dropFileAt(window->tableView()->viewport(), video));

    EXPECT_EQ(objectsOfClass(*window, "MpvPlayer"), 1);
    ASSERT_EQ(objectsOfClass(*window, "VideoView"), 1);
    QWidget *view = nullptr;
    for (QObject *object : window->findChildren<QObject *>())
        if (qstrcmp(object->metaObject()->className(), "VideoView") == 0)
            view = static_cast<QWidget *>(object);
    ASSERT_EVENTUALLY(view->isVisible(), 20000);
    EXPECT_GT(view->height(), 60);
}

} // namespace

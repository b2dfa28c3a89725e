// What a player holds while it runs is given back when its window closes: its
// threads end, and mpv starts without the scripts and overlays the editor never
// shows.
#include "media/mediapanel.h"
#include "media/mpvoptions.h"
#include "media/mpvplayer.h"
#include "media/videoview.h"
#include "media/waveformloader.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"

#include "support/eventually.h"
#include "support/testmedia.h"
#include "videodisplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <mpv/client.h>

#include <clocale>

namespace {

// Qt's pool keeps its idle threads for half a minute, for the window's own jobs.
QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        const QString name = comm.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(comm.readAll()).trimmed()
                                 : QString();
        if (name != QStringLiteral("Thread (pooled)"))
            names.append(name);
    }
    names.sort();
    return names;
}

int threadsOfThisProcess()
{
    return int(threadNames().size());
}

// A name this libmpv does not know would leave what it names switched on.
TEST(MpvStartOptions, EveryOneIsKnownToThisLibmpvAndTakesItsValue)
{
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle *mpv = mpv_create();
    ASSERT_TRUE(mpv);
    for (const auto &[name, value] : mpvStartOptions())
        EXPECT_EQ(mpv_set_option_string(mpv, name, value), MPV_ERROR_SUCCESS)
            << name << "=" << value << ": "
            << mpv_error_string(mpv_set_option_string(mpv, name, value));
    EXPECT_EQ(mpv_initialize(mpv), MPV_ERROR_SUCCESS);
    for (const char *name :
         {"load-stats-overlay", "load-osd-console", "load-auto-profiles", "osc"}) {
        char *value = mpv_get_property_string(mpv, name);
        ASSERT_TRUE(value) << name;
        EXPECT_STREQ(value, "no") << name;
        mpv_free(value);
    }
    mpv_terminate_destroy(mpv);
}

void playSoundAndClose(const QString &sound)
{
    std::unique_ptr<Document> window =
        showDocumentWith(linesWith({{"00:00:01,000", "00:00:02,000", "一"}}));
    MediaPanel *panel = loadedMediaPanel(window);
    const int withoutPlayer = threadsOfThisProcess();
    panel->openAudio(sound);
    ASSERT_EVENTUALLY(panel->player()->hasFile() && panel->waveform()->hasPeaks(), 20000);
    panel->player()->setPaused(false);
    ASSERT_EVENTUALLY(panel->player()->position() >= 500, 20000);
    EXPECT_GT(threadsOfThisProcess(), withoutPlayer) << "mpv plays on threads of its own";
}

// The first window of the process may start threads the process keeps (Qt's
// D-Bus connection on a display): a first sound is played before counting.
TEST(PlayerThreads, NoneIsLeftAfterAWindowWithASoundCloses)
{
    SKIP_WITHOUT_FFMPEG();
    QTemporaryDir folder;
    const QString sound = TestMedia::sine(QDir(folder.path()), "sine.flac", 3, 0.5);
    ASSERT_FALSE(sound.isEmpty());
    playSoundAndClose(sound);
    const QStringList before = threadNames();

    playSoundAndClose(sound);

    EXPECT_EVENTUALLY(threadNames() == before, 10000)
        << "before: " << before.join(u' ').toStdString()
        << "\nafter: " << threadNames().join(u' ').toStdString();
}

void playVideoAndClose(const QString &video)
{
    std::unique_ptr<Document> window =
        showDocumentWith(linesWith({{"00:00:01,000", "00:00:02,000", "一"}}));
    MediaPanel *panel = loadedMediaPanel(window);
    panel->openVideo(video);
    ASSERT_EVENTUALLY(panel->player()->hasFile() && panel->video()->isRendering(), 20000);
    panel->player()->setPaused(false);
    ASSERT_EVENTUALLY(panel->player()->position() >= 500, 20000);
    // Its sound read for the waveform, on a thread that ends when it is done.
    ASSERT_EVENTUALLY(!window->findChild<WaveformLoader *>()->isLoading(), 20000);
}

// Under Xvfb with software OpenGL, with the video panel's tests: the view draws
// on a thread of its own, and mpv decodes the picture on more. The first OpenGL
// window of the process starts threads that the process keeps (Mesa's
// rasterizers, Qt's D-Bus connection): a first video is played before counting.
TEST(PlayerThreadsWithVideo, NoneIsLeftAfterAWindowWithAVideoCloses)
{
    SKIP_WITHOUT_FFMPEG();
    SKIP_WITHOUT_VIDEO_DISPLAY();
    QTemporaryDir folder;
    const QString video = TestMedia::video(QDir(folder.path()), "clip.mkv");
    ASSERT_FALSE(video.isEmpty());
    playVideoAndClose(video);
    const QStringList before = threadNames();

    playVideoAndClose(video);

    EXPECT_EVENTUALLY(threadNames() == before, 10000)
        << "before: " << before.join(u' ').toStdString()
        << "\nafter: " << threadNames().join(u' ').toStdString();
}

} // namespace

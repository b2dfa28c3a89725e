/*
 * Opens a subtitle file, gives it a sound and lets that window go, then opens the same file in a
 * second window and expects the sound to be offered there. One click on the offer must load the
 * sound with its waveform and take the offer away.
 */
#include "app/document.h"
#include "media/mediapanel.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"

#include "model/usersettings.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(RememberedMedia, TheSoundOfASubtitleFileIsOfferedAgainOnReopening)
{
    SKIP_WITHOUT_FFMPEG();
    UserSettings().clear();
    QTemporaryDir folder;
    const QString subtitles = folder.filePath("episode.srt");
    QFile file(subtitles);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n一\r\n\r\n");
    file.close();
    const QString sound = TestMedia::sine(QDir(folder.path()), "episode.flac", 3, 0.5);
    {
        Document first;
        // The window is on the stack, so a close must not delete it as well.
        first.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(first.openFile(subtitles));
        auto *panel = loadedMediaPanel(&first);
        panel->openAudio(sound);
        ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
    }

    Document again;
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    // A button counts as visible only inside a shown window, so the check on the offer below
    // depends on this.
    again.show();
    ASSERT_TRUE(again.openFile(subtitles));
    auto *panel = again.findChild<MediaPanel *>();
    auto *accept = again.findChild<QPushButton *>("openRememberedMedia");
    ASSERT_TRUE(accept);
    ASSERT_TRUE(accept->isVisible());
    QTest::mouseClick(accept, Qt::LeftButton);

    ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
    EXPECT_EQ(panel->audioPath(), sound);
    EXPECT_FALSE(accept->isVisible());
}

} // namespace

// A sound dropped on a document window opens in its waveform, wherever it lands,
// and leaves the document alone. (A dropped video: VideoPanel, which needs OpenGL.)
#include "media/mediapanel.h"
#include "media/waveformview.h"
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/filedropdriver.h"
#include "widgets/app/filewindowtest.h"

#include "support/eventually.h"
#include "support/testmedia.h"
#include "ui_Document.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

const QByteArray twoLines = "1\n00:00:01,000 --> 00:00:02,000\n一\n\n"
                            "2\n00:00:03,000 --> 00:00:04,000\n二\n";

class MediaDrop : public FileWindowTest
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        FileWindowTest::SetUp();
        sound = TestMedia::sine(QDir(folder.path()), QStringLiteral("sound.flac"), 4, 0.5);
        ASSERT_FALSE(sound.isEmpty());
    }

    QString sound;
    // Closes any question a drop asks, so that none can wait for an answer.
    ModalWatch modals;
};

TEST_F(MediaDrop, ASoundDroppedOnTheTableOrThePanelOpensInTheWaveformAndTheLinesStay)
{
    Document &document = openShown(QStringLiteral("lines.srt"), twoLines);
    const QString other = TestMedia::silentThenLoud(QDir(folder.path()), u"other.MKA"_qs, 1, 2);
    ASSERT_FALSE(other.isEmpty());
    const QList<LineTimes> lines = timesOf(document);

    ASSERT_TRUE(dropFileAt(document.tableView()->viewport(), sound));
    auto *panel = document.findChild<MediaPanel *>();
    ASSERT_TRUE(panel);
    ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
    EXPECT_EQ(panel->audioPath(), sound);
    EXPECT_TRUE(panel->waveform()->isVisible());

    ASSERT_TRUE(dropFileAt(panel->waveform(), other));
    ASSERT_EVENTUALLY(panel->audioPath() == other, 20000);

    EXPECT_EQ(modals.count(), 0);
    EXPECT_EQ(timesOf(document), lines);
    EXPECT_FALSE(document.isEdited());
    EXPECT_EQ(document.subtitles()->undoStack()->count(), 0);
    EXPECT_EQ(document.filePath(), folder.filePath(u"lines.srt"_qs));
}

TEST_F(MediaDrop, ASoundDroppedOnUnsavedLinesAsksNothingAndKeepsThem)
{
    Document &document = openShown(QStringLiteral("lines.srt"), twoLines);
    document.subtitles()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                                u"改过"_qs);

    // Dropped on the text box, which takes no files: the window takes it.
    ASSERT_TRUE(dropFileAt(document.ui()->subTextView, sound));
    ASSERT_EVENTUALLY(document.findChild<MediaPanel *>()->waveform()->hasPeaks(), 20000);

    EXPECT_EQ(modals.count(), 0);
    EXPECT_EQ(timesOf(document)[0].text, u"改过");
    EXPECT_TRUE(document.isEdited());
    EXPECT_EQ(document.subtitles()->undoStack()->count(), 1);
}

// What is not a video or a sound is still opened as the window's subtitle file.
TEST_F(MediaDrop, ASubtitleDroppedOnThePanelBecomesTheWindowsFile)
{
    Document &document = openShown(QStringLiteral("lines.srt"), twoLines);
    ASSERT_TRUE(dropFileAt(document.tableView()->viewport(), sound));
    auto *panel = document.findChild<MediaPanel *>();
    ASSERT_TRUE(panel);
    ASSERT_EVENTUALLY(panel->waveform()->hasPeaks(), 20000);
    const QString other =
        writeFile(u"other.srt"_qs, "1\n00:00:05,000 --> 00:00:06,000\n另一个文件\n");

    ASSERT_TRUE(dropFileAt(panel->waveform(), other));

    EXPECT_EQ(timesOf(document),
              (QList<LineTimes>{{"00:00:05,000", "00:00:06,000", "另一个文件"}}));
    EXPECT_EQ(document.filePath(), other);
}

} // namespace

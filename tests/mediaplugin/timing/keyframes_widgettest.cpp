// The keyframes of a window's video: read from its packets (and cached), found by
// scene detection through 检测镜头切换, imported and exported through the 时间轴
// menu; drawn on the waveform strip and used by the post-processor.
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/menuclicks.h"
#include "widgets/app/modaldialog.h"

#include "mediaplugin/media/cutclip.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "support/eventually.h"

#include "media/mediapanel.h"
#include "media/waveformview.h"
#include "model/usersettings.h"
#include "timing/keyframecache.h"
#include "timing/keyframetrack.h"
#include "timing/seekbarmarks.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// The cuts of CutClip (frames 30, 80, 110 at 25 frames a second) as times.
const std::vector<qint64> cutTimes = {0, 1200, 3200, 4400};

// Answers the file dialog with |path|; |then| answers the modal that follows it.
void answerFileDialog(const QString &path, std::function<void(QWidget *)> then = {})
{
    // |path| and |then| are captured by value because the handler runs later, when the dialog
    // opens. The second answer is queued inside the first one, before Return closes the file
    // dialog, so it is waiting when the next modal appears.
    answerNextModal([path, then](QWidget *modal) {
        if (then)
            answerNextModal(then);
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(QFileInfo(path).absolutePath());
        // This edit belongs to Qt's own file dialog, so the helper relies on the native one not
        // being used.
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(path).fileName());
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// The tests reach the keyframes at two ends: track() loads them, drawn() gives what the strip was
// handed. A test that waits on drawn() therefore covers the way between the two as well.
class KeyframesWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clears whatever another test saved, so that the post-processor starts from its default
        // settings.
        UserSettings().clear();
        document = showDocumentWith(linesWith({{u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"a"_qs},
                                               {u"00:00:03,300"_qs, u"00:00:04,300"_qs, u"b"_qs}}));
        panel = loadedMediaPanel(document);
        ASSERT_NE(panel, nullptr);
    }

    KeyframeTrack *track() const { return panel->findChild<KeyframeTrack *>(); }
    std::vector<qint64> drawn() const { return panel->waveform()->keyframes(); }
    void choose(const QString &item)
    {
        chooseFromMenuBar(document->menuBar(), document->findChild<QMenu *>(u"menuTiming"_qs),
                          item);
    }
    QString status() const { return document->statusBar()->currentMessage(); }

    QTemporaryDir dir;
    std::unique_ptr<Document> document;
    MediaPanel *panel = nullptr;
};

} // namespace

TEST_F(KeyframesWindow, VideoKeyframesAreDrawnAndCached)
{
    SKIP_WITHOUT_FFMPEG();
    // With true the clip carries a keyframe at each cut, so reading its packets is enough. The
    // test below passes false and finds none of the cuts that way.
    const QString clip = CutClip::make(QDir(dir.path()), u"cuts.mp4"_qs, true);
    ASSERT_FALSE(clip.isEmpty());
    // Loading goes straight to the track; the clip is not opened for playback, which these checks
    // do not need.
    track()->loadFor(clip);
    ASSERT_EVENTUALLY(drawn() == cutTimes, 10000);
    EXPECT_TRUE(status().contains(u"关键帧：4 个"_qs)) << status().toStdString();
    const QString entry = KeyframeCache::entryPath(KeyframeCache::defaultFolder(), clip);
    ASSERT_TRUE(QFile::exists(entry));

    // Another window opening the same video takes the cached keyframes: an entry
    // changed by hand shows that they were not read again.
    QFile file(entry);
    // The name of the entry stays the same and just its contents are replaced, so a second load
    // for the clip finds it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // At 25 frames a second frame 50 is at 50 * 40 = 2,000 ms. The clip has no cut there, so
    // seeing 2,000 in the other window proves that it came from the entry.
    file.write("# keyframe format v1\nfps 25\n0\n50\n");
    file.close();
    auto other = showDocumentWith(linesWith({}));
    MediaPanel *otherPanel = loadedMediaPanel(other);
    otherPanel->findChild<KeyframeTrack *>()->loadFor(clip);
    EXPECT_EVENTUALLY(otherPanel->waveform()->keyframes() == (std::vector<qint64>{0, 2000}), 10000);
}

TEST_F(KeyframesWindow, SceneDetectionFindsCutsTheIndexLacks)
{
    SKIP_WITHOUT_FFMPEG();
    const QString clip = CutClip::make(QDir(dir.path()), u"plain.mkv"_qs, false);
    ASSERT_FALSE(clip.isEmpty());
    track()->loadFor(clip);
    // Nothing will be drawn for this clip, so the end of the work is what can be waited for. The
    // status then points the user to scene detection.
    ASSERT_EVENTUALLY(!track()->isBusy(), 10000);
    EXPECT_TRUE(status().contains(u"检测镜头切换"_qs)) << status().toStdString();
    EXPECT_TRUE(drawn().empty());

    choose(u"检测镜头切换"_qs);
    // Looked up by name straight after the menu call, so the progress dialog must not block
    // choose().
    EXPECT_NE(document->findChild<QProgressDialog *>(u"sceneDetectionProgress"_qs), nullptr);
    // The sizes must match before the loop indexes both lists together. A detector may place a cut
    // one frame off, hence the tolerance.
    ASSERT_EVENTUALLY(drawn().size() == cutTimes.size(), 20000);
    for (std::size_t cut = 0; cut < cutTimes.size(); ++cut)
        EXPECT_LE(std::abs(drawn()[cut] - cutTimes[cut]), 40) << "one frame is 40 ms";
}

TEST_F(KeyframesWindow, ImportedKeyframesAreSnappedToAndExportedAgain)
{
    const QString path = dir.filePath(u"shots.txt"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A frame lasts 40 ms at 25 frames a second, so frames 24 and 105 become 960 and 4,200.
    file.write("# keyframe format v1\nfps 25\n0\n24\n105\n");
    file.close();
    answerFileDialog(path);
    choose(u"导入关键帧…"_qs);
    // No waiting here: the import is finished by the time the menu call returns.
    ASSERT_EQ(drawn(), (std::vector<qint64>{0, 960, 4200}));
    // The seek bar carries them too.
    auto *marks = panel->findChild<SeekBarMarks *>();
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->times(), (std::vector<qint64>{0, 960, 4200}));

    // The post-processor with only its keyframe rule: 1,000 snaps back to 960 and
    // 4,300 to 4,200; 3,000 and 3,300 have no keyframe near.
    answerNextModal([](QWidget *dialog) {
        // The other rules would also move these times, and a result could then not be put down to
        // the keyframes. Each box is unticked by name, so a new rule that is on by default has to
        // be added here.
        for (const char *name : {"leadInCheck", "leadOutCheck", "linkCheck", "minDurationCheck"}) {
            auto *box = dialog->findChild<QCheckBox *>(QString::fromLatin1(name));
            box->setChecked(false);
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    choose(u"时间轴后处理…"_qs);
    // The first start moves back by 40 ms and the second end by 100 ms. The nearest keyframe to
    // 3,000 is 1,200 ms away, so that end stays.
    EXPECT_EQ(timesOf(*document),
              (QList<LineTimes>{{u"00:00:00,960"_qs, u"00:00:03,000"_qs, u"a"_qs},
                                {u"00:00:03,300"_qs, u"00:00:04,200"_qs, u"b"_qs}}));

    const QString exported = dir.filePath(u"out.txt"_qs);
    answerFileDialog(exported);
    choose(u"导出关键帧…"_qs);
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The export must equal the imported text byte for byte: the frame numbers and the rate
    // survive being turned into times and back.
    EXPECT_EQ(written.readAll(), QByteArray("# keyframe format v1\nfps 25\n0\n24\n105\n"));
}

TEST_F(KeyframesWindow, KeyframeFileThatDoesNotParseIsRefusedWithItsRow)
{
    const QString path = dir.filePath(u"broken.txt"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\n24\nshot 3\n");
    file.close();
    QString message;
    // |message| is captured by reference, which works because this handler runs while choose()
    // below is still waiting on the box.
    answerFileDialog(path, [&message](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        // The box has to be closed here, or the menu call would never return.
        box->accept();
    });
    choose(u"导入关键帧…"_qs);
    // Rows are counted from 1, so "shot 3" after two good rows is reported as row 3. The two good
    // rows are dropped with it: nothing is drawn.
    EXPECT_TRUE(message.contains(u"第 3 行"_qs)) << message.toStdString();
    EXPECT_TRUE(drawn().empty());
}

// 文件 → 导出压制视频…: the window's lines drawn into a video, from the dialog.
#include "widgets/app/filewindowtest.h"
#include "widgets/app/menuclicks.h"

#include "support/burnprobe.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include "ui_Document.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

#include <functional>

namespace {

// The only line shows from 2 to 4 s, so the picture at 3 s compared below falls in the middle of
// it.
const QByteArray subtitles = "1\n00:00:02,000 --> 00:00:04,000\n窗口里的字幕\n";

class BurnExport : public FileWindowTest
{
protected:
    // The base class goes first because the clip is written into its folder. A skip or a failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        FileWindowTest::SetUp();
        if (!TestMedia::hasFfmpeg())
            GTEST_SKIP() << "ffmpeg is not installed";
        clip = TestMedia::h264Video(QDir(folder.path()), QStringLiteral("clip.mp4"), 10);
        ASSERT_FALSE(clip.isEmpty());
    }

    // Opens the dialog from the menu of |window|.
    QDialog *openDialog(Document &window)
    {
        chooseFromMenuBar(window.menuBar(), window.ui()->menuFile, QStringLiteral("导出压制视频…"));
        QDialog *dialog = nullptr;
        // The dialog is looked up again on each try until it is visible. After a timeout the
        // result may still be null, which is why callers assert on it.
        EXPECT_EVENTUALLY((dialog = window.findChild<QDialog *>(QStringLiteral("burnDialog"))) &&
                              dialog->isVisible(),
                          5000);
        return dialog;
    }

    // Ctrl+A makes the new text replace what the field held, and the final Tab moves the focus
    // away so that the field finishes editing. A failed assertion leaves only this helper, not the
    // test that called it.
    static void typeInto(QWidget *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Typed whole: QTest spells only ASCII characters key by key.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text, Qt::NoModifier);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // Picks the preset whose name starts with |letters| with the keyboard.
    static void choosePreset(QDialog *dialog, const QString &preset)
    {
        auto *presets = dialog->findChild<QComboBox *>(QStringLiteral("burnPreset"));
        ASSERT_NE(presets, nullptr);
        presets->setFocus();
        // Goes up until the preset matches or the top is reached, then down until it matches or
        // the list ends. Starting at index 5 with the target at 2, three Up keys suffice and the
        // second loop does nothing. An unknown name ends on the last entry and fails the
        // assertion.
        while (presets->currentText() != preset && presets->currentIndex() > 0)
            QTest::keyClick(presets, Qt::Key_Up);
        while (presets->currentText() != preset && presets->currentIndex() < presets->count() - 1)
            QTest::keyClick(presets, Qt::Key_Down);
        ASSERT_EQ(presets->currentText(), preset);
    }

    static void start(QDialog *dialog)
    {
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("burnStart"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString clip;
};

TEST_F(BurnExport, writes_the_video_the_dialog_describes)
{
    Document &window = openShown(QStringLiteral("lines.srt"), subtitles);
    QDialog *dialog = openDialog(window);
    ASSERT_NE(dialog, nullptr);
    // Quotes, colon, comma and brackets all have a meaning in ffmpeg's filter syntax, and the name
    // adds spaces and Chinese. The file must still appear under exactly this name.
    const QString output =
        QDir(folder.path()).filePath(QStringLiteral("导出 'a' \"b\" c:d, [e].mkv"));
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("burnVideo")), clip);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("burnOutput")), output);
    typeInto(dialog->findChild<QSpinBox *>(QStringLiteral("burnCrf")), QStringLiteral("31"));
    choosePreset(dialog, QStringLiteral("ultrafast"));
    start(dialog);

    // The file is read only after this message, since until then it may be incomplete.
    EXPECT_EVENTUALLY(window.statusBar()->currentMessage().startsWith(u"已导出压制视频"), 30000);
    EXPECT_EQ(BurnProbe::streams(output),
              (QStringList{QStringLiteral("h264 320x240"), QStringLiteral("aac 48000 1")}));
    // libx264 writes the settings it ran with into the stream.
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.contains("crf=31.0"));
    EXPECT_TRUE(bytes.contains("cabac=0")) << "ultrafast turns CABAC off";
    // A strip 240 wide and 40 high near the bottom of the 320x240 picture, with 40 pixels free on
    // either side, where the line is drawn.
    const QRect textArea(40, 190, 240, 40);
    // Encoding again alters pixels a little by itself, so the mean difference has to exceed 10
    // rather than 0.
    EXPECT_GT(BurnProbe::meanDifference(BurnProbe::greyPictureAt(clip, 3),
                                        BurnProbe::greyPictureAt(output, 3), 320, textArea),
              10);
    EXPECT_FALSE(window.isWindowModified()) << "the lines are drawn, not changed";
}

TEST_F(BurnExport, cancel_in_the_progress_dialog_leaves_no_file)
{
    Document &window = openShown(QStringLiteral("lines.srt"), subtitles);
    QDialog *dialog = openDialog(window);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("burnVideo")), clip);
    // The slowest of the presets used here, so that the burn is still running when Cancel is
    // clicked.
    choosePreset(dialog, QStringLiteral("veryslow"));
    start(dialog);

    QProgressDialog *progress = nullptr;
    ASSERT_EVENTUALLY(
        (progress = window.findChild<QProgressDialog *>(QStringLiteral("burnProgress"))) &&
            progress->isVisible(),
        5000);
    auto *cancel = progress->findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EVENTUALLY(window.statusBar()->currentMessage().startsWith(u"已取消压制"), 30000);
    // Hidden files are listed too, so a leftover temporary file would also fail the check. Only
    // the clip and the opened subtitles may remain, and sorting by name fixes their order.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("clip.mp4"), QStringLiteral("lines.srt")}));
}

TEST_F(BurnExport, a_failed_burn_says_why)
{
    Document &window = openShown(QStringLiteral("lines.srt"), subtitles);
    QDialog *dialog = openDialog(window);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("burnVideo")), clip);
    // The folder "gone" is never created, so the output can't be opened for writing.
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("burnOutput")),
             QDir(folder.path()).filePath(QStringLiteral("gone/out.mp4")));
    QString said;
    // The message box opens over the progress dialog, itself modal.
    // Its timers go with the test.
    QObject guard;
    // Held in a named std::function because it schedules itself again. While the progress dialog
    // is the active modal the cast gives null, and it tries again 10 ms later.
    std::function<void()> answer = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(10, &guard, answer);
            return;
        }
        // Filling |said| also ends the wait below, so the text is taken before the box is
        // dismissed.
        said = box->text();
        box->accept();
    };
    // Scheduled before the start, so that it is already polling whenever the message box opens.
    QTimer::singleShot(10, &guard, answer);
    start(dialog);
    EXPECT_EVENTUALLY(!said.isEmpty(), 10000);
    EXPECT_TRUE(said.startsWith(QStringLiteral("没有写出"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("gone/out.mp4"))) << said.toStdString();
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(u"压制失败"));
}

TEST_F(BurnExport, a_window_gone_during_the_burn_leaves_no_file)
{
    Document &window = openShown(QStringLiteral("lines.srt"), subtitles);
    QDialog *dialog = openDialog(window);
    ASSERT_NE(dialog, nullptr);
    typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("burnVideo")), clip);
    choosePreset(dialog, QStringLiteral("veryslow"));
    start(dialog);
    ASSERT_EVENTUALLY(window.findChild<QProgressDialog *>(QStringLiteral("burnProgress")), 5000);

    // Destroys the window in the middle of the burn, so |window| and |dialog| must not be used
    // from here on. The folder is listed at once, without waiting, so the encoder must have
    // stopped and its partial file must be gone by the time the destructor returns.
    documents.clear();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("clip.mp4"), QStringLiteral("lines.srt")}));
}

} // namespace

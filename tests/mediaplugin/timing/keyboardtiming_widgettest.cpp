// 打轴模式 and 导入文本…: a typed script becomes untimed lines, and the keys time
// them from the playhead of the sound that is open.
#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/waveformview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/menuclicks.h"
#include "widgets/app/modaldialog.h"

#include "ui_Document.h"

#include "app/shortcutsettings.h"
#include "model/timecode.h"
#include "model/usersettings.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Runs the whole path from a script file to timed lines: importText() fills the empty document,
// openSine() supplies a playhead, seekTo() places it and press() sends a key to the table. SetUp
// does not need ffmpeg, so the tests that play no sound run without it and the others skip for
// themselves.
class KeyboardTimingWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Settings outlive a window, so a mode switched on by an earlier test would otherwise
        // still be on here.
        UserSettings().clear();
        window = showDocumentWith(linesWith({}));
        window->resize(900, 700);
        panel = loadedMediaPanel(window);
    }

    void importText(const QByteArray &text)
    {
        const QString path = folder.filePath(u"script.txt"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // The answer is queued first, because choosing the menu item blocks in the file dialog.
        // The path is captured by value, so the handler does not depend on this function's locals.
        answerNextModal([path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            // The folder is set first and the bare file name typed after it, so Return resolves
            // the name inside the temporary folder.
            dialog->setDirectory(QFileInfo(path).absolutePath());
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
            name->setText(QFileInfo(path).fileName());
            QTest::keyClick(name, Qt::Key_Return);
        });
        chooseFromMenuBar(window->menuBar(), window->ui()->menuFile, u"导入文本…"_qs);
    }

    void openSine()
    {
        const QString sine = TestMedia::sine(QDir(folder.path()), "sine.flac", 8, 0.5);
        ASSERT_FALSE(sine.isEmpty());
        panel->openAudio(sine);
        // The player and the waveform become ready independently. Seeking needs the first, and
        // waiting for both leaves no loading under way when the keys are pressed.
        ASSERT_EVENTUALLY(panel->player()->hasFile() && panel->waveform()->hasPeaks(), 20000);
    }

    // The player may settle a little after |ms|, so the wait accepts a later position. Tests
    // therefore compare with position() read after the seek, not with the number they asked for.
    void seekTo(qint64 ms)
    {
        panel->player()->seek(ms);
        ASSERT_EVENTUALLY(!panel->player()->isSeeking() && panel->player()->position() >= ms,
                          10000);
    }

    // Shortcuts reach only the active window; the offscreen platform may need
    // telling again after a dialog.
    void press(Qt::Key key)
    {
        // A dialog or a menu may have taken activation, and a shortcut sent to an inactive window
        // would be lost. The result of the wait is ignored, so a platform that never reports
        // activation costs half a second and no failure.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get(), 500);
        QTest::keyClick(window->tableView(), key);
        QCoreApplication::processEvents();
    }

    // Formatted in the same way as the lines' times, so the two can be compared as strings.
    QString position() const { return TimeCode::convertTimeToString(panel->player()->position()); }
    QUndoStack &undo() const { return *window->subtitles()->undoStack(); }

    QTemporaryDir folder;
    std::unique_ptr<Document> window;
    MediaPanel *panel = nullptr;
};

} // namespace

TEST_F(KeyboardTimingWindow, ImportedTextBecomesUntimedLinesInOneStep)
{
    // Mixes both kinds of line ending with an empty row and a final newline. Three lines must come
    // out: the empty row makes none and no carriage return stays in the text.
    importText("第一句\n\n第二句\r\nThird line\n");
    EXPECT_EQ(timesOf(*window),
              (QList<LineTimes>{{u"00:00:00,000"_qs, u"00:00:00,000"_qs, u"第一句"_qs},
                                {u"00:00:00,000"_qs, u"00:00:00,000"_qs, u"第二句"_qs},
                                {u"00:00:00,000"_qs, u"00:00:00,000"_qs, u"Third line"_qs}}));
    // Importing three lines is a single undo step, so one undo takes the whole script back.
    ASSERT_EQ(undo().count(), 1);
    EXPECT_EQ(undo().undoText(), u"导入文本"_qs);
    EXPECT_EQ(window->currentRow(), 0);
}

TEST_F(KeyboardTimingWindow, KeysSetStartAndEndFromThePlayheadAndGoOn)
{
    SKIP_WITHOUT_FFMPEG();
    importText("一\n二\n三\n");
    openSine();
    clickRow(*window, 0);
    press(Qt::Key_F8); // 打轴模式
    ASSERT_TRUE(window->findChild<QAction *>(u"actionTimingMode"_qs)->isChecked());
    auto *follow = window->findChild<QAction *>(u"actionFollowPlayback"_qs);
    ASSERT_NE(follow, nullptr);
    // Following selects the line under the playhead. Here that would fight with the mode, which
    // chooses the row itself after each end is set.
    EXPECT_FALSE(follow->isChecked()) << "following the playhead would take the line back";

    seekTo(1000);
    // Read before the key is pressed, since this is the value the key should store.
    const QString firstStart = position();
    press(Qt::Key_J);
    seekTo(2200);
    const QString firstEnd = position();
    press(Qt::Key_K);
    // J stored the start and left the row alone; K stored the end and moved on to row 1.
    EXPECT_EQ(timesOf(*window)[0], (LineTimes{firstStart, firstEnd, u"一"_qs}));
    EXPECT_EQ(window->currentRow(), 1);
    EXPECT_EQ(position(), firstEnd) << "going on to the next line leaves the playhead";

    // 连续打轴: the next line starts where this one ends.
    chooseFromMenuBar(window->menuBar(), window->findChild<QMenu *>(u"menuTiming"_qs),
                      u"连续打轴（下一行从本行结束处开始）"_qs);
    // Choosing from the menu may move the focus, and the keys are meant for the table.
    window->tableView()->setFocus();
    // The playhead still stands at firstEnd, so the second line starts exactly where the first one
    // ended.
    press(Qt::Key_J);
    seekTo(3500);
    const QString secondEnd = position();
    press(Qt::Key_K);
    EXPECT_EQ(timesOf(*window)[1], (LineTimes{firstEnd, secondEnd, u"二"_qs}));
    // Nobody pressed a key for the third line. K on the second line handed it secondEnd as its
    // start, and as it was untimed its end moved along rather than staying at zero.
    EXPECT_EQ(timesOf(*window)[2], (LineTimes{secondEnd, secondEnd, u"三"_qs}));
    EXPECT_EQ(window->currentRow(), 2);
    // The start given to the next line does not show up as a later step of its own: the newest
    // step is still the setting of the end.
    EXPECT_EQ(undo().undoText(), u"设置结束时间"_qs);
    press(Qt::Key_F8);
    EXPECT_TRUE(follow->isChecked()) << "leaving the mode gives following back";
}

TEST_F(KeyboardTimingWindow, KeysDoNothingOutsideTheMode)
{
    SKIP_WITHOUT_FFMPEG();
    importText("一\n");
    openSine();
    clickRow(*window, 0);
    seekTo(1000);
    // The import is already on the stack, so the test compares with this count rather than with
    // zero.
    const int steps = undo().count();
    press(Qt::Key_J);
    press(Qt::Key_K);
    EXPECT_EQ(undo().count(), steps);
    EXPECT_EQ(timesOf(*window)[0].from, u"00:00:00,000"_qs);
}

// Sets a start near 3,000, goes back to about 1,000 and tries to end the line there. The refused
// key must change no time and must not move on to the next row.
TEST_F(KeyboardTimingWindow, AnEndBeforeTheStartIsRefused)
{
    SKIP_WITHOUT_FFMPEG();
    importText("一\n二\n");
    openSine();
    clickRow(*window, 0);
    press(Qt::Key_F8);
    seekTo(3000);
    const QString start = position();
    press(Qt::Key_J);
    // Checked with ASSERT because the refusal below means nothing unless the start was really set
    // first.
    ASSERT_EQ(timesOf(*window)[0].from, start);
    seekTo(1000);
    press(Qt::Key_K);
    EXPECT_EQ(timesOf(*window)[0].to, start) << "an untimed line ends where it starts";
    EXPECT_EQ(window->currentRow(), 0);
}

TEST_F(KeyboardTimingWindow, EveryTimingKeyIsListedForTheShortcutsDialog)
{
    // An action missing from this list could not be given another key by the user, so every new
    // timing action belongs in the names below.
    const QList<QAction *> listed = ShortcutSettings::actionsOf(window.get());
    for (const char *name :
         {"actionTimingMode", "actionTimingPlayLine", "actionTimingPlayFirst",
          "actionTimingPlayLast", "actionTimingPlayBefore", "actionTimingPlayAfter",
          "actionTimingSetStart", "actionTimingSetEnd"}) {
        auto *action = window->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_TRUE(listed.contains(action)) << name;
        EXPECT_FALSE(action->shortcut().isEmpty()) << name;
    }
}

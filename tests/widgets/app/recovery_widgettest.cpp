#include "app/document.h"
#include "app/documentcontroller.h"
#include "document/documentrecovery.h"
#include "documentwindowdriver.h"
#include "files/recoverystore.h"
#include "support/eventually.h"
#include "support/smalldisk.h"
#include "support/testenvironment.h"
#include "ui_Document.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>

namespace {

// The second cue ends at 04,500 and is left alone by the crasher, so a restored document can be
// checked for an untouched line as well as a changed one.
const QByteArray srt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n原文\r\n\r\n"
                       "2\r\n00:00:03,000 --> 00:00:04,500\r\nsecond\r\n\r\n";

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class Recovery : public testing::Test
{
protected:
    void SetUp() override
    {
        // With no delay a copy is due as soon as the event loop runs, so the tests need not sleep.
        // It has to be set before a Document is edited; child processes inherit it too.
        setenv("CUELINE_RECOVERY_DELAY_MS", "0", 1);
        for (const QString &id : RecoveryStore::storedIds())
            RecoveryStore::remove(id);
        path = folder.filePath(u"film.srt"_qs);
        // The local QFile closes when SetUp() returns, so the bytes are on disk before a test
        // opens the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(srt);
    }
    void TearDown() override
    {
        unsetenv("CUELINE_RECOVERY_DELAY_MS");
        for (const QString &id : RecoveryStore::storedIds())
            RecoveryStore::remove(id);
    }

    // Types |text| at the end of line |row| in the text box, as a user does.
    static void typeInto(Document &document, int row, const QString &text)
    {
        clickRow(document, row);
        LineTextBox *editor = document.ui()->subTextView;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }

    // Starts an editor that holds unsaved work and returns once it has written its first output,
    // which it does after its copy is on disk. The caller owns the process and has to end it,
    // since it never exits by itself after that. A failed start is reported as a test failure, but
    // the process object is still returned.
    QProcess *startCrasher()
    {
        auto *crasher = new QProcess;
        crasher->start(QStringLiteral(CUELINE_BIN_DIR) + u"/recovery_crasher"_qs, {path});
        if (!crasher->waitForStarted() || !crasher->waitForReadyRead(20000))
            ADD_FAILURE() << crasher->readAllStandardError().toStdString();
        return crasher;
    }

    // Lets the delay end and every window's copy that fell due be written.
    static void letTimersRun()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_EVENTUALLY(!anyCopyBeingWritten(), 10000);
    }
    static bool anyCopyBeingWritten()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
            const auto copies = window->findChildren<DocumentRecovery *>();
            return std::any_of(copies.begin(), copies.end(),
                               [](const DocumentRecovery *copy) { return copy->isWriting(); });
        });
    }

    QTemporaryDir folder;
    QString path;
};

} // namespace

TEST_F(Recovery, CopyFollowsUnsavedChangesAndGoesWithSaveOrUndo)
{
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document.openFile(path));
    // Only the end time changes, from 04,500 to 04,567, which a copy of the model has to carry to
    // the millisecond.
    document.subtitles()->setLineValue(1, SubtitleModel::Property::ToTime, u"00:00:04,567"_qs);
    letTimersRun();
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);
    EXPECT_FALSE(RecoveryStore::folder().startsWith(folder.path()));
    const QString copy = RecoveryStore::pathFor(RecoveryStore::storedIds().first());
    // Qt reports the owner's rights a second time as the rights of the current user, so mode 0600
    // shows up as four flags.
    EXPECT_EQ(QFileInfo(copy).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser); // 0600: the owner's alone
    const auto snapshot = RecoveryStore::read(copy);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->data.array, document.subtitles()->array());
    EXPECT_EQ(snapshot->data.scriptInfo, document.subtitles()->scriptInfo());
    EXPECT_EQ(snapshot->filePath, document.filePath());

    // Undoing the only change brings the document back to its opened state, so there is nothing
    // left to recover and the copy goes. The redo below makes it differ again and a copy returns.
    document.subtitles()->undo();
    letTimersRun();
    EXPECT_TRUE(RecoveryStore::storedIds().isEmpty());

    document.subtitles()->redo();
    letTimersRun();
    EXPECT_EQ(RecoveryStore::storedIds().size(), 1);
    // No timers are run after the save: the copy must be gone by the time save() returns.
    ASSERT_TRUE(document.save());
    EXPECT_TRUE(RecoveryStore::storedIds().isEmpty());
}

TEST_F(Recovery, KilledEditorsWorkComesBackMarkedAsEdited)
{
    QProcess crasher;
    crasher.start(QStringLiteral(CUELINE_BIN_DIR) + u"/recovery_crasher"_qs, {path});
    ASSERT_TRUE(crasher.waitForStarted());
    ASSERT_TRUE(crasher.waitForReadyRead(20000)) << crasher.readAllStandardError().toStdString();
    EXPECT_EQ(crasher.readAllStandardOutput().trimmed(), "ready");
    crasher.kill(); // SIGKILL: no chance to clean up
    crasher.waitForFinished();
    EXPECT_EQ(readFileBytes(path), srt); // the user's file is never touched

    DocumentController controller;
    const QList<Document *> restored = controller.restoreRecoveryCopies();
    ASSERT_EQ(restored.size(), 1);
    Document *document = restored.first();
    document->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<Document> owner(document);
    EXPECT_TRUE(document->isEdited());
    EXPECT_TRUE(document->isWindowModified());
    EXPECT_EQ(document->filePath(), QFileInfo(path).absoluteFilePath());
    ASSERT_EQ(document->subtitles()->lineCount(), 2);
    EXPECT_EQ(document->subtitles()->line(0).SubtitleString(), u"崩溃前的修改");
    EXPECT_EQ(document->subtitles()->line(1).ToTime(), u"00:00:04,500");
    EXPECT_EQ(document->subtitles()->line(1).SubtitleString(), u"second being typed")
        << "typed into the box, which was never left";
    EXPECT_EQ(document->subtitles()->scriptInfo().scriptInfoTitle, u"未保存的标题"_qs);
    EXPECT_FALSE(document->subtitles()->scriptInfo().scriptInfoSynch.has_value());
    ASSERT_EQ(document->subtitles()->arraStyle().size(), 2);
    EXPECT_EQ(document->subtitles()->arraStyle().at(1).key, u"Extra");

    ASSERT_TRUE(document->save());
    EXPECT_TRUE(RecoveryStore::pendingIds().isEmpty());
}

// What is typed into the box is in the copy that falls due, though the box was
// never left.
TEST_F(Recovery, TextTypedWithoutLeavingTheBoxIsInTheCopy)
{
    setenv("CUELINE_RECOVERY_DELAY_MS", "50", 1);
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document.openFile(path));
    document.show();
    clickRow(document, 0);
    auto *box = document.findChild<LineTextBox *>(u"subTextView"_qs);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, u" typed"_qs);
    ASSERT_EQ(document.focusWidget(), box);
    ASSERT_EVENTUALLY(RecoveryStore::storedIds().size() == 1, 10000);
    letTimersRun();
    const auto copy =
        RecoveryStore::read(RecoveryStore::pathFor(RecoveryStore::storedIds().first()));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->data.array.first().SubtitleString(), u"原文 typed");
    EXPECT_EQ(document.focusWidget(), box) << "the box was never left";
    document.subtitles()->undoStack()->setClean();
    document.close();
}

// The save encoding chosen in the pop-up belongs to the document: its copy keeps
// it, and the window brought back from the copy shows it and saves in it.
TEST_F(Recovery, RestoredWindowShowsAndSavesTheEncodingChosenBefore)
{
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document.openFile(path));
    // The enum value is used as the index, so the entries of the pop-up have to stay in the order
    // of OutputEncoding.
    document.ui()->encodeingPopButton->setCurrentIndex(int(OutputEncoding::Big5));
    typeInto(document, 0, u"!"_qs);
    letTimersRun();
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);
    const auto snapshot =
        RecoveryStore::read(RecoveryStore::pathFor(RecoveryStore::storedIds().first()));
    ASSERT_TRUE(snapshot.has_value());

    // The copy is restored straight from the snapshot while the first window is still open, so the
    // two windows can be compared. The controller would pass over this copy, since its editor is
    // alive.
    Document restored;
    restored.setAttribute(Qt::WA_DeleteOnClose, false);
    restored.restoreFrom(*snapshot, u"restored"_qs);
    EXPECT_EQ(restored.ui()->encodeingPopButton->currentIndex(), int(OutputEncoding::Big5));
    EXPECT_EQ(restored.ui()->textTextEncoding->text(), document.ui()->textTextEncoding->text());
    ASSERT_TRUE(restored.save());
    EXPECT_TRUE(readFileBytes(path).contains("\xad\xec\xa4\xe5!")) << "原文! in Big5";
}

// Someone who edits more often than the delay still gets a copy: the delay runs
// from the first change the copy lacks, not from the last.
TEST_F(Recovery, SteadyEditingStillGetsACopy)
{
    // The delay must be longer than the pause between edits. With 400 ms against 150 ms, a timer
    // restarted by each edit would not run out during the loop, while one started by the first
    // edit is due after about three edits.
    setenv("CUELINE_RECOVERY_DELAY_MS", "400", 1);
    auto document = std::make_unique<Document>();
    document->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document->openFile(path));
    document->show();
    // Eight edits give at least 1200 ms, three times the delay. The loop ends early once a copy is
    // there.
    for (int edit = 0; edit < 8 && RecoveryStore::storedIds().isEmpty(); ++edit) {
        typeInto(*document, edit % 2, u"x"_qs);
        QTest::qWait(150); // an edit every 150 ms, well within the delay
    }
    EXPECT_EQ(RecoveryStore::storedIds().size(), 1);
    // Marks the history as saved, so the changes left by the test do not count as unsaved when the
    // window closes.
    document->subtitles()->undoStack()->setClean();
    document->close();
}

// A second editor neither offers nor deletes the copy of a document that is still
// open in the first one; once that one is gone, its copy is offered.
TEST_F(Recovery, ALiveEditorsCopyIsNotOffered)
{
    std::unique_ptr<QProcess> crasher(startCrasher());
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);

    // storedIds() lists the copy, but pendingIds() leaves it out while the process that wrote it
    // still runs.
    EXPECT_TRUE(RecoveryStore::pendingIds().isEmpty());
    DocumentController controller;
    EXPECT_TRUE(controller.restoreRecoveryCopies().isEmpty());
    // The restore attempt must not have removed the copy either.
    EXPECT_EQ(RecoveryStore::storedIds().size(), 1);

    crasher->kill();
    crasher->waitForFinished();
    // Nothing was written in between; the end of the process alone makes the copy pending.
    EXPECT_EQ(RecoveryStore::pendingIds().size(), 1);
}

// A copy that cannot be written on a full disk leaves the last good one whole.
TEST_F(Recovery, AFullDiskKeepsTheLastGoodCopy)
{
    // The small disk stands in for the recovery folder, so filling it affects the copies and not
    // the subtitle file. It has to be in place before the first copy is written.
    SmallDisk disk(64, RecoveryStore::folder());
    SKIP_WITHOUT_SMALL_DISK(disk);
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document.openFile(path));
    document.show();
    typeInto(document, 0, u" good copy"_qs);
    letTimersRun();
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);
    const QString copy = RecoveryStore::pathFor(RecoveryStore::storedIds().first());
    const QByteArray good = readFileBytes(copy);
    ASSERT_FALSE(good.isEmpty());

    // The space is taken only now, after the good copy exists.
    ASSERT_TRUE(disk.leaveFree(0));
    // The text takes 40,000 bytes in UTF-16 and 60,000 in UTF-8, so the new copy is far larger
    // than the one already there.
    document.subtitles()->setLineValue(1, SubtitleModel::Property::SubtitleString,
                                       QString(20000, u'长'));
    letTimersRun();
    // Compared byte for byte: a write made in place would have cut the old copy short or mixed it
    // with the new one.
    EXPECT_EQ(readFileBytes(copy), good);
    const auto restored = RecoveryStore::read(copy);
    ASSERT_TRUE(restored.has_value());
    EXPECT_TRUE(restored->data.array.first().SubtitleString().endsWith(u" good copy"));
    document.subtitles()->undoStack()->setClean();
    document.close();
}

namespace {

class RecoveryOnSignal : public Recovery, public testing::WithParamInterface<int>
{
};

} // namespace

// A plain `kill`, a closed terminal or Ctrl+C: the editor keeps a copy of its
// unsaved work, the text being typed in the box included, and ends through a normal
// quit; the next start brings the work back.
TEST_P(RecoveryOnSignal, EndedEditorsWorkComesBackWithTheTextBeingTyped)
{
    QProcess editor;
    editor.start(QStringLiteral(CUELINE_BIN_DIR) + u"/signaled_editor"_qs, {path});
    ASSERT_TRUE(editor.waitForStarted());
    ASSERT_TRUE(editor.waitForReadyRead(20000)) << editor.readAllStandardError().toStdString();
    ASSERT_TRUE(RecoveryStore::storedIds().isEmpty()) << "no copy before the signal";
    ASSERT_EQ(::kill(pid_t(editor.processId()), GetParam()), 0);
    ASSERT_TRUE(editor.waitForFinished(20000));
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 128 + GetParam());
    EXPECT_EQ(readFileBytes(path), srt);

    DocumentController controller;
    const QList<Document *> restored = controller.restoreRecoveryCopies();
    ASSERT_EQ(restored.size(), 1);
    std::unique_ptr<Document> document(restored.first());
    document->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(document->isEdited());
    EXPECT_EQ(document->subtitles()->line(0).SubtitleString(), u"原文 typed");
    document->subtitles()->undoStack()->setClean();
}

INSTANTIATE_TEST_SUITE_P(Signals, RecoveryOnSignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// A copy that cannot be written is said once in the status bar and shown there for
// as long as it is missing; each change tries again, and a copy written at last
// takes the warning away.
TEST_F(Recovery, ACopyThatCannotBeWrittenIsSaidOnceAndTriedAgain)
{
    SmallDisk disk(64, RecoveryStore::folder());
    SKIP_WITHOUT_SMALL_DISK(disk);
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document.openFile(path));
    document.show();
    typeInto(document, 0, u" good copy"_qs);
    letTimersRun();
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);
    auto *warning = document.findChild<QWidget *>(u"recoveryWarning"_qs);
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->isVisible());
    QStringList messages;
    QObject::connect(document.statusBar(), &QStatusBar::messageChanged, &document,
                     [&messages](const QString &message) {
                         if (!message.isEmpty())
                             messages.append(message);
                     });

    ASSERT_TRUE(disk.leaveFree(0));
    for (const QString &text : {QString(20000, u'长'), QString(20000, u'短')}) {
        document.subtitles()->setLineValue(1, SubtitleModel::Property::SubtitleString, text);
        letTimersRun();
        EXPECT_TRUE(warning->isVisible());
    }
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages.first().contains(u"恢复副本") &&
                messages.first().contains(u"磁盘空间不足"))
        << messages.first().toStdString();

    ASSERT_TRUE(QFile::remove(disk.filePath(u".filler"_qs)));
    document.subtitles()->setLineValue(1, SubtitleModel::Property::SubtitleString, u"终于"_qs);
    letTimersRun();
    EXPECT_FALSE(warning->isVisible());
    const auto copy =
        RecoveryStore::read(RecoveryStore::pathFor(RecoveryStore::storedIds().first()));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->data.array.at(1).SubtitleString(), u"终于");
    document.subtitles()->undoStack()->setClean();
    document.close();
}

// A kill -9 in the middle of writing a copy leaves its temporary file: the next
// start removes it, and its lock, but leaves those of an editor still running.
TEST_F(Recovery, TemporariesOfGoneEditorsAreRemovedAtStart)
{
    std::unique_ptr<QProcess> gone(startCrasher());
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);
    const QString goneId = RecoveryStore::storedIds().first();
    gone->kill();
    gone->waitForFinished();
    ASSERT_TRUE(QFile::remove(RecoveryStore::pathFor(goneId))); // killed in its first write
    std::unique_ptr<QProcess> running(startCrasher());
    QStringList ids = RecoveryStore::storedIds();
    ASSERT_EQ(ids.size(), 1);
    const QString runningId = ids.first();
    const auto temporaryOf = [](const QString &id) {
        return RecoveryStore::folder() + u"/."_qs + id + u".cuerecovery.Qx7mZ2"_qs;
    };
    for (const QString &id : {goneId, runningId})
        ASSERT_TRUE(writeFileBytes(temporaryOf(id), QByteArray(4096, 'c')));

    DocumentController controller;
    controller.offerRecovery(); // nothing to offer: no question
    EXPECT_FALSE(QFileInfo::exists(temporaryOf(goneId)));
    EXPECT_FALSE(QFileInfo::exists(RecoveryStore::folder() + u'/' + goneId + u".lock"_qs));
    EXPECT_TRUE(QFileInfo::exists(temporaryOf(runningId)));
    EXPECT_EQ(RecoveryStore::storedIds(), QStringList{runningId});
    running->kill();
    running->waitForFinished();
    QFile::remove(temporaryOf(runningId));
}

// What the session manager's request before a logout runs: the copy of every
// changed window is written at once, with the text being typed, and the windows
// stay open, since the logout may yet be cancelled.
TEST_F(Recovery, WritingEveryCopyTakesTheTextBeingTyped)
{
    setenv("CUELINE_RECOVERY_DELAY_MS", "3600000", 1);
    DocumentController controller;
    Document *document = controller.openDocument(path);
    ASSERT_NE(document, nullptr);
    clickRow(*document, 0);
    LineTextBox *editor = document->ui()->subTextView;
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, u" typed"_qs);
    ASSERT_TRUE(RecoveryStore::storedIds().isEmpty());

    controller.writeRecoveryCopies();
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);
    const auto copy =
        RecoveryStore::read(RecoveryStore::pathFor(RecoveryStore::storedIds().first()));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->data.array.first().SubtitleString(), u"原文 typed");
    EXPECT_TRUE(document->isVisible());
    document->subtitles()->undoStack()->setClean();
    document->close();
}

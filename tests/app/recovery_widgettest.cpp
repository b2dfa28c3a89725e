/*
 * Follows the recovery copies of unsaved edits in two settings: within one process, where a copy
 * appears after an edit and goes again on undo or save, and across a killed child process, whose
 * copy a new controller turns back into an edited document. The fixture gives each test an emptied
 * recovery store, a zero delay and a two-cue SRT file. The processes share the store, so clearing
 * it first is what lets the tests count pending copies exactly.
 */
#include "app/document.h"
#include "app/documentcontroller.h"
#include "app/recoverystore.h"
#include "support/testenvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

const QByteArray srt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n原文\r\n\r\n"
                       "2\r\n00:00:03,000 --> 00:00:04,500\r\nsecond\r\n\r\n";

class Recovery : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before any Document exists, and inherited by the child process. With a real delay,
        // letTimersRun, which pumps events but never sleeps, could return before a copy is
        // written.
        setenv("CUELINE_RECOVERY_DELAY_MS", "0", 1);
        for (const QString &id : RecoveryStore::pendingIds())
            RecoveryStore::remove(id);
        path = folder.filePath(u"film.srt"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(srt);
    }
    void TearDown() override { unsetenv("CUELINE_RECOVERY_DELAY_MS"); }

    static void letTimersRun()
    {
        // One pass may only start a zero timer or queue an event that is handled in a later pass.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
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
    document.subtitles()->setLineValue(1, SubtitleModel::Property::ToTime, u"00:00:04,567"_qs);
    letTimersRun();
    ASSERT_EQ(RecoveryStore::pendingIds().size(), 1);
    EXPECT_FALSE(RecoveryStore::folder().startsWith(folder.path()));
    const auto snapshot = RecoveryStore::read(RecoveryStore::pathFor(RecoveryStore::pendingIds().first()));
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->data.array, document.subtitles()->array());
    EXPECT_EQ(snapshot->data.scriptInfo, document.subtitles()->scriptInfo());
    EXPECT_EQ(snapshot->filePath, document.filePath());

    document.subtitles()->undo();
    letTimersRun();
    EXPECT_TRUE(RecoveryStore::pendingIds().isEmpty());

    document.subtitles()->redo();
    letTimersRun();
    EXPECT_EQ(RecoveryStore::pendingIds().size(), 1);
    ASSERT_TRUE(document.save());
    // Events are not pumped here, so save() itself must have removed the copy by the time it
    // returns.
    EXPECT_TRUE(RecoveryStore::pendingIds().isEmpty());
}

TEST_F(Recovery, KilledEditorsWorkComesBackMarkedAsEdited)
{
    QProcess crasher;
    crasher.start(QStringLiteral(CUELINE_BIN_DIR) + u"/recovery_crasher"_qs, {path});
    ASSERT_TRUE(crasher.waitForStarted());
    // The child's output marks the point at which it may be killed; killing it sooner could leave
    // no copy to restore.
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
    // Frees the restored document even when an ASSERT returns early, and before the controller,
    // which was declared first.
    std::unique_ptr<Document> owner(document);
    EXPECT_TRUE(document->isEdited());
    EXPECT_TRUE(document->isWindowModified());
    EXPECT_EQ(document->filePath(), QFileInfo(path).absoluteFilePath());
    ASSERT_EQ(document->subtitles()->lineCount(), 2);
    // The first cue's text, the title and the extra style are not in film.srt, so they can only
    // come from the copy.
    EXPECT_EQ(document->subtitles()->line(0).SubtitleString(), u"崩溃前的修改");
    EXPECT_EQ(document->subtitles()->line(1).ToTime(), u"00:00:04,500");
    EXPECT_EQ(document->subtitles()->scriptInfo().scriptInfoTitle, u"未保存的标题"_qs);
    EXPECT_FALSE(document->subtitles()->scriptInfo().scriptInfoSynch.has_value());
    ASSERT_EQ(document->subtitles()->arraStyle().size(), 2);
    EXPECT_EQ(document->subtitles()->arraStyle().at(1).key, u"Extra");

    ASSERT_TRUE(document->save());
    EXPECT_TRUE(RecoveryStore::pendingIds().isEmpty());
}

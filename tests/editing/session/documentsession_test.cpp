// A document window's session without the window: its selection, saving, the
// file on disk and opening.
#include "session/documentsession.h"

#include "document/documentrecovery.h"
#include "document/subtitledocument.h"
#include "files/recoverystore.h"
#include "support/eventually.h"
#include "table/subtitletablemodel.h"

#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The change test appends a third cue and the failed-save test compares bytes, so the CRLF ends
// and the closing empty row both matter.
const QByteArray twoLines = "1\r\n00:00:01,000 --> 00:00:02,000\r\none\r\n\r\n"
                            "2\r\n00:00:03,000 --> 00:00:04,000\r\ntwo\r\n\r\n";

// Gives each test its own folder, file and adopted session. Members are destroyed in reverse
// order, so the session goes before the folder holding its file.
class Session : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the session is built, so the value is in place whenever the session reads it.
        setenv("CUELINE_RECOVERY_DELAY_MS", "0", 1);
        session = std::make_unique<DocumentSession>(u"session-test"_qs);
        path = folder.filePath(u"a.srt"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(twoLines);
        file.close();
        OpenedSubtitle opened = readSubtitleFile(path);
        ASSERT_TRUE(opened.ok());
        session->adopt(path, std::move(opened));
    }
    void TearDown() override
    {
        unsetenv("CUELINE_RECOVERY_DELAY_MS");
        // Clears every stored id, not just session-test, so that no recovery copy carries over
        // into the next test.
        for (const QString &id : RecoveryStore::storedIds())
            RecoveryStore::remove(id);
    }

    // A file that cannot be opened gives the same empty array as an empty one, so comparing with
    // known content fails in both cases.
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<DocumentSession> session;
};

} // namespace

TEST_F(Session, TheCurrentLineIsAlwaysASelectedOne)
{
    QSignalSpy current(session.get(), &DocumentSession::currentLineChanged);
    session->selectRow(1);
    EXPECT_EQ(session->currentRow(), 1);
    EXPECT_EQ(session->selectedRows(), std::vector<int>{1});
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.first().first().toInt(), 1);

    QItemSelectionModel *selection = session->selection();
    // Row 0 joins before row 1 leaves, so the selection is never empty in between and the current
    // line moves from 1 straight to 0.
    selection->select(session->tableModel()->index(0, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(session->tableModel()->index(1, 0),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(session->currentRow(), 0) << "the selected line nearest";

    selection->clearSelection();
    EXPECT_EQ(session->currentRow(), -1);
    // Only rows 0 and 1 exist, so asking for row 7 must leave the cleared selection empty.
    session->selectRow(7);
    EXPECT_TRUE(session->selectedRows().empty()) << "no such line";
}

TEST_F(Session, ASaveWritesTheFileAndLeavesNothingUnsaved)
{
    session->document()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                               u"uno"_qs);
    // The recovery copy must exist before the save, or the later check that it is gone would prove
    // nothing. Waiting for the writer to finish keeps a write under way from overlapping the save.
    ASSERT_EVENTUALLY(RecoveryStore::storedIds().contains(u"session-test"_qs), 10000);
    ASSERT_EVENTUALLY(!session->recovery()->isWriting(), 10000);
    QSignalSpy saved(session.get(), &DocumentSession::fileSaved);
    const QString other = folder.filePath(u"b.srt"_qs);

    ASSERT_TRUE(session->save(other, SubtitleFormat::Srt));
    EXPECT_TRUE(bytesOf(other).contains("uno"));
    EXPECT_FALSE(session->document()->isEdited());
    EXPECT_EQ(session->document()->file().path, QFileInfo(other).absoluteFilePath());
    EXPECT_FALSE(RecoveryStore::storedIds().contains(u"session-test"_qs));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.first().first().toString(), QFileInfo(other).absoluteFilePath());
    // The session's own write must not count as a change made by someone else.
    EXPECT_TRUE(session->changeOnDisk().isEmpty());
}

TEST_F(Session, AFailedSaveLeavesTheFileAndSaysWhy)
{
    // Big5 has no code for this simplified character, so encoding fails. The error must name the
    // character, and the old bytes and the unsaved edit must both survive.
    session->document()->setLineValueAsOwnStep(0, SubtitleModel::Property::SubtitleString,
                                               u"简"_qs);
    session->document()->setSaveEncoding(OutputEncoding::Big5);
    QSignalSpy saved(session.get(), &DocumentSession::fileSaved);
    QString error;
    EXPECT_FALSE(session->save(path, SubtitleFormat::Srt, &error));
    EXPECT_TRUE(error.contains(u"简")) << error.toStdString();
    EXPECT_EQ(bytesOf(path), twoLines);
    EXPECT_TRUE(session->document()->isEdited());
    EXPECT_EQ(saved.count(), 0);
}

TEST_F(Session, AChangeByAnotherProgramIsNoticed)
{
    QSignalSpy changed(session.get(), &DocumentSession::changedOnDisk);
    {
        // The inner block destroys the QFile, which flushes and closes it before the wait begins.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("3\r\n00:00:05,000 --> 00:00:06,000\r\nthree\r\n\r\n");
    }
    // At least one, since a single append may be reported more than once.
    EXPECT_EVENTUALLY(changed.count() >= 1, 10000);
    EXPECT_FALSE(session->changeOnDisk().isEmpty());
    EXPECT_FALSE(session->fileRemovedFromDisk());
    // Asked right after the removal with no wait, unlike the change signal above.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(session->fileRemovedFromDisk());
}

TEST_F(Session, RowsTheReaderSkippedAreSaid)
{
    QSignalSpy messages(session.get(), &DocumentSession::statusMessage);
    OpenedSubtitle opened = readSubtitleFile(path);
    // Set by hand, as both cues of the file read well. The session puts its own words in front, so
    // the message starts with 读取时 and then this text.
    opened.skippedRows = u"跳过 1 行（第 7 行）"_qs;
    session->adopt(path, std::move(opened));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.first().first().toString().startsWith(u"读取时跳过 1 行"));
    // Adopting a second time replaces the lines: two remain, not four.
    EXPECT_EQ(session->document()->lineCount(), 2);
    EXPECT_FALSE(session->document()->isEdited());
}

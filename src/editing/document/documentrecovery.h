#pragma once

#include "files/recoverystore.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class SubtitleDocument;

// Keeps a recovery copy of a document while it has unsaved changes: written
// (atomically) at most a while after the first change the copy lacks, however
// often the user goes on typing; removed once the document is saved, back at its
// saved state, or closed without saving. The copy that falls due is written on a
// worker thread, the window's thread only taking a snapshot that shares the lines;
// writes and removals land in the order they were asked for.
class DocumentRecovery : public QObject
{
    Q_OBJECT

public:
    // |id| names the recovery copy; a restored document keeps the id it came from.
    DocumentRecovery(SubtitleDocument *document, const QString &id);

    // The delay after the first change not in the copy: 30 s, or
    // CUELINE_RECOVERY_DELAY_MS when set.
    static int delayMs();

    // What the copy holds: the document's contents and its file.
    static RecoverySnapshot snapshotOf(const SubtitleDocument &document);
    // Brings a document back from a copy; it counts as edited.
    static void restore(SubtitleDocument *document, const RecoverySnapshot &snapshot);

    QString id() const { return m_id; }
    // Gives up the present copy and goes on with the copy |id| (a restored one).
    void takeOver(const QString &id);
    void documentChanged();
    void discard();
    // Writes the copy at once, on the calling thread (or removes it when nothing is
    // unsaved); false when it could not be written. A failed copy is tried again at
    // the next change. A copy being written in the background meanwhile is dropped.
    bool writeNow();
    // What the delay's end does: starts writing the copy on a worker thread (or
    // removes it when nothing is unsaved). copyUpToDate or copyFailed follows once
    // it is written; one falling due while another is written follows that one.
    void writeWhenDue();
    // Whether a copy is being written in the background.
    bool isWriting() const { return m_waitingForResult; }

signals:
    // After each attempt, and when the copy is given up: whether the document now has
    // the copy it needs (or needs none), and why not when it has not.
    void copyUpToDate();
    void copyFailed(const QString &reason);

private:
    struct BackgroundResult
    {
        RecoveryStore::WriteOutcome outcome;
        QString error;
    };

    void removeCopy();
    void backgroundWriteFinished();

    SubtitleDocument *m_document;
    QString m_id;
    QTimer m_timer;
    std::shared_ptr<RecoveryWriteOrder> m_order = std::make_shared<RecoveryWriteOrder>();
    quint64 m_latestTicket = 0;
    QFutureWatcher<BackgroundResult> m_writing;
    quint64 m_writingTicket = 0;
    bool m_waitingForResult = false;
    bool m_dueAgain = false;
};

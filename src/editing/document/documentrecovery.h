#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class SubtitleDocument;
struct RecoverySnapshot;

// Keeps a recovery copy of a document while it has unsaved changes: written
// (atomically) at most a while after the first change the copy lacks, however
// often the user goes on typing; removed once the document is saved, back at its
// saved state, or closed without saving.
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
    // Writes the copy at once (or removes it when nothing is unsaved); false when it
    // could not be written. A failed copy is tried again at the next change.
    bool writeNow();

signals:
    // After each attempt, and when the copy is given up: whether the document now has
    // the copy it needs (or needs none), and why not when it has not.
    void copyUpToDate();
    void copyFailed(const QString &reason);

private:
    SubtitleDocument *m_document;
    QString m_id;
    QTimer m_timer;
};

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
    void documentChanged();
    void discard();
    void writeNow();

private:
    SubtitleDocument *m_document;
    QString m_id;
    QTimer m_timer;
};

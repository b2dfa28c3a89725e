#pragma once

#include "rules/playheadspan.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

class SubtitleDocument;

// Keeps a temporary ASS copy of a document as it stands, for a player to show:
// the lines as edited, not the file on disk. Comment lines are written as Comment
// rows, which players do not show.
//
// Changes are gathered: the copy is rewritten once the document has been still for
// a moment, 30 ms for an ordinary document. A large document takes longer to
// write, so the pause grows to three times the last write's cost (at most one
// second): typing into a 100 000-line document does not rewrite it per key.
//
// A long document is written only around the playhead (PlayheadSpan), since the
// player reads the whole copy each time it is rewritten, in the window's thread.
// When the playhead leaves the middle of what was written, the copy is rewritten
// at once: a seek must set the playhead before the player goes there.
class PlayerSubtitleFeed : public QObject
{
    Q_OBJECT

public:
    explicit PlayerSubtitleFeed(SubtitleDocument *document, QObject *parent = nullptr);

    // The copy; it exists once written() has been sent, in a private folder made
    // by the first writeNow() (under XDG_RUNTIME_DIR when set) and removed when the
    // feed goes or the application quits, whichever comes first. Empty before.
    QString path() const;
    // Writes the copy at once. Until first called, by the player that shows the
    // copy, changes write nothing: a window without a video pays nothing for it.
    void writeNow();
    int pendingDelayMs() const { return m_timer.interval(); }
    // Where the player is, or is about to be.
    void setPlayhead(qint64 ms);

signals:
    void written(const QString &path);

private:
    void schedule();

    SubtitleDocument *m_document;
    std::unique_ptr<QTemporaryDir> m_folder;
    QTimer m_timer;
    bool m_inUse = false;
    bool m_ended = false; // the application is quitting
    qint64 m_playheadMs = 0;
    std::optional<PlayheadSpan> m_writtenSpan; // of the last copy; nothing when whole
};

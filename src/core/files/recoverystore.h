#pragma once

#include "model/subtitledata.h"
#include "recoverywriteorder.h"

#include <QString>
#include <QStringList>

#include <optional>

// What is needed to bring an unsaved document back after a crash: its data as it
// was, exactly (no-value header fields and times to the millisecond included),
// and which file it belonged to.
struct RecoverySnapshot
{
    QString filePath; // empty for an untitled document
    QString fileTypeStr;
    QString displayName;
    QString textEncodingStr;
    int encodingPosition = 0;
    SubtitleData data;
};

// Recovery copies live in the application's data folder, one file per unsaved
// document, never beside the user's own files, readable by their owner only.
// Writes are atomic: a failed one leaves the copy before it. Each copy belongs to
// the process that wrote it, by a lock file beside it, for as long as that process
// runs: a second running editor neither offers nor deletes it.
namespace RecoveryStore {

QString folder();
QString pathFor(const QString &id);
// Writes the copy |id|, taking it for this process and its open document; false
// (with |error| set when given) when another running process owns it or the write
// failed.
bool write(const QString &id, const RecoverySnapshot &snapshot, QString *error = nullptr);

// The same in two halves, for a copy written on another thread. First, on the
// thread that owns the copies, the copy is taken for this process and its open
// document (false with |error| set when another running process owns it).
bool claimForWriting(const QString &id, QString *error);
enum class WriteOutcome { Written, Outdated, Failed };
// Then, on any thread, the claimed copy is written: it replaces the copy on disk
// only when no later ticket of |order| has landed meanwhile (else Outdated, and the
// disk is left as it is).
WriteOutcome writeClaimed(const QString &id, const RecoverySnapshot &snapshot,
                          RecoveryWriteOrder &order, quint64 ticket, QString *error);
std::optional<RecoverySnapshot> read(const QString &path);
// The ids of every recovery copy on disk, oldest first, whoever owns it.
QStringList storedIds();
// The ids of the copies left by processes that are gone, oldest first: the ones to
// offer. They become this process's until restored (and written again) or removed.
QStringList pendingIds();
// Takes the copy |id| for this process; false when another running process owns it.
bool claim(const QString &id);
// Marks a copy this process owns as belonging to one of its open documents.
void attach(const QString &id);
// Removes the copy and gives up owning it.
void remove(const QString &id);
// Removes the temporary files of copies whose writing was cut short (the writer
// killed meanwhile), each once no running process owns its copy.
void removeStaleTemporaries();

} // namespace RecoveryStore

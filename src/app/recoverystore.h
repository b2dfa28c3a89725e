#pragma once

#include "model/subtitledata.h"

#include <QString>
#include <QStringList>

#include <optional>

// What is needed to bring an unsaved document back after a crash: its data as it
// was, exactly (no-value header fields and times to the millisecond included),
// and which file it belonged to.
struct RecoverySnapshot
{
    QString filePath;    // empty for an untitled document
    QString fileTypeStr;
    QString displayName;
    QString textEncodingStr;
    int encodingPosition = 0;
    SubtitleData data;
};

// Recovery copies live in the application's data folder, one file per unsaved
// document, never beside the user's own files. Writes are atomic.
namespace RecoveryStore {

QString folder();
QString pathFor(const QString &id);
bool write(const QString &id, const RecoverySnapshot &snapshot);
std::optional<RecoverySnapshot> read(const QString &path);
// The ids of the recovery copies on disk, oldest first.
QStringList pendingIds();
void remove(const QString &id);

} // namespace RecoveryStore

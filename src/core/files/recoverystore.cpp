/*
 * Keeps recovery copies of documents in one folder and shares them out between running processes
 * by a lock file beside each copy. A copy must be claimed before it is written: claimForWriting
 * takes the lock and marks the copy attached, then writeClaimed serialises the snapshot and
 * commits it if its ticket still holds. At recovery, pendingIds claims the copies nobody is using,
 * read loads one, and remove deletes it and gives up the claim. The table of claims is the state
 * these calls share.
 */
#include "recoverystore.h"

#include "safefilewrite.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace RecoveryStore {
namespace {

const QString suffix = QStringLiteral(".cuerecovery");
constexpr quint32 magic = 0x43554552; // "CUER"
// read() accepts this number alone. The comment rows at the tail are recognised by atEnd(), not by
// a version.
constexpr quint32 version = 2;

// The flag keeps a field that is present but empty apart from one that is absent; the text follows
// in both cases, so readOptional always takes two values.
void writeOptional(QDataStream &out, const std::optional<QString> &field)
{
    out << field.has_value() << field.value_or(QString());
}

std::optional<QString> readOptional(QDataStream &in)
{
    bool present = false;
    QString text;
    in >> present >> text;
    return present ? std::optional<QString>(text) : std::nullopt;
}

// The order and integer widths here are the format: read() and readData() take the same values
// back in the same sequence, so a change on one side needs the same on the other.
void writeHeadOf(QDataStream &out, const RecoverySnapshot &snapshot)
{
    out << magic << version << snapshot.filePath << snapshot.fileTypeStr << snapshot.displayName
        << snapshot.textEncodingStr << qint32(snapshot.encodingPosition);
    const SubtitleData &data = snapshot.data;
    for (const auto &key : ScriptInfo::keys())
        writeOptional(out, data.scriptInfo.*key.field);
    out << quint32(data.scriptInfo.otherRows.size());
    for (const ScriptInfoRow &row : data.scriptInfo.otherRows)
        out << row.key << row.value;
    out << quint32(data.keptSections.size());
    for (const KeptSection &section : data.keptSections)
        out << section.rows;
    out << quint32(data.arraStyle.size());
    for (const StyleEntry &style : data.arraStyle)
        out << style.key << style.value;
}

// Writes the half-open range from begin to end, each line as its property values in numeric order
// without names, so renumbering the properties would misplace values in copies already on disk.
void writeLines(QDataStream &out, const LineList &lines, qsizetype begin, qsizetype end)
{
    for (qsizetype row = begin; row < end; ++row) {
        const SubtitleModel &line = lines.at(row);
        for (int p = 0; p < SubtitleModel::propertyCount; ++p)
            out << line.value(SubtitleModel::Property(p));
    }
}

// Serialises into |device| a slice at a time: the whole copy of a large document
// never sits in memory, nor does each value cost a system call. Nothing when all
// was written, else why not.
std::optional<QString> serialise(const RecoverySnapshot &snapshot, const LineList &lines,
                                 QIODevice &device)
{
    // A document of 20000 lines goes out in slices of 8192, 8192 and 3616.
    constexpr qsizetype linesPerSlice = 8192;
    QByteArray slice;
    const auto flush = [&](QDataStream &out) -> std::optional<QString> {
        if (out.status() != QDataStream::Ok)
            return QStringLiteral("无法生成恢复副本");
        // A short write counts as a failure too, which keeps a cut-off copy from being committed.
        if (device.write(slice) != slice.size())
            return device.errorString();
        return std::nullopt;
    };
    {
        QDataStream out(&slice, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        writeHeadOf(out, snapshot);
        out << quint32(lines.size());
        if (auto failure = flush(out))
            return failure;
    }
    for (qsizetype begin = 0; begin < lines.size(); begin += linesPerSlice) {
        // Emptied first, so that a shorter last slice carries no bytes of the one before it.
        slice.clear();
        // QDataStream adds no framing of its own, so slices from separate streams read back as
        // one, provided each is set to the same stream version as read() uses.
        QDataStream out(&slice, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        writeLines(out, lines, begin, std::min(lines.size(), begin + linesPerSlice));
        if (auto failure = flush(out))
            return failure;
    }
    // After the lines, where copies from before comment rows were kept end.
    slice.clear();
    QDataStream out(&slice, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << snapshot.data.scriptInfo.commentRows;
    return flush(out);
}

bool readData(QDataStream &in, SubtitleData &data)
{
    for (const auto &key : ScriptInfo::keys())
        data.scriptInfo.*key.field = readOptional(in);
    quint32 otherRows = 0;
    in >> otherRows;
    // The status check ends the loop when the data runs out before the stated count is reached.
    // The incomplete row appended last does no harm, because read() then drops the whole snapshot.
    for (quint32 i = 0; i < otherRows && in.status() == QDataStream::Ok; ++i) {
        ScriptInfoRow row;
        in >> row.key >> row.value;
        data.scriptInfo.otherRows.append(row);
    }
    quint32 sections = 0;
    in >> sections;
    for (quint32 i = 0; i < sections && in.status() == QDataStream::Ok; ++i) {
        KeptSection section;
        in >> section.rows;
        data.keptSections.append(section);
    }
    quint32 styles = 0;
    in >> styles;
    for (quint32 i = 0; i < styles && in.status() == QDataStream::Ok; ++i) {
        StyleEntry style;
        in >> style.key >> style.value;
        data.arraStyle.append(style);
    }
    quint32 lines = 0;
    in >> lines;
    for (quint32 i = 0; i < lines && in.status() == QDataStream::Ok; ++i) {
        SubtitleModel line;
        for (int p = 0; p < SubtitleModel::propertyCount; ++p) {
            QString value;
            in >> value;
            line.setValue(SubtitleModel::Property(p), value);
        }
        data.array.append(std::move(line));
    }
    if (!in.atEnd()) // copies from before comment rows were kept end with the lines
        in >> data.scriptInfo.commentRows;
    return in.status() == QDataStream::Ok;
}

// A copy this process owns, by a lock file beside it that names this process.
// Another process's lock counts as long as that process runs.
struct Claim
{
    // Shared because a QLockFile cannot be copied while a Claim is; the lock is held for as long
    // as the table keeps the entry.
    std::shared_ptr<QLockFile> lock;
    bool attached = false; // to an open document, rather than waiting to be offered
};

// One table for the process, without a mutex: calls that claim, attach or release must not run at
// the same time. writeClaimed does not touch it.
QHash<QString, Claim> &ownedCopies()
{
    static QHash<QString, Claim> owned;
    return owned;
}

bool isAttached(const QString &id)
{
    const auto claim = ownedCopies().constFind(id);
    return claim != ownedCopies().cend() && claim->attached;
}

QString lockPathFor(const QString &id)
{
    return folder() + QLatin1Char('/') + id + QStringLiteral(".lock");
}

// The permissions are set on every call, so a folder that already existed is narrowed as well.
bool makeFolder()
{
    if (!QDir().mkpath(folder()))
        return false;
    // Unsaved subtitles are nobody else's business.
    QFile::setPermissions(folder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

void release(const QString &id)
{
    ownedCopies().remove(id); // the lock file goes with its QLockFile
}

QStringList storedIdsIn(const QFileInfoList &files)
{
    QStringList ids;
    // Only the last extension is cut, so an id with a dot survives: "a.b.cuerecovery" gives "a.b".
    for (const QFileInfo &file : files)
        ids.append(file.completeBaseName());
    return ids;
}

// Takes the copy |id| for this process; false with |reason| when another running
// process owns it or its lock cannot be made.
bool claimOrSayWhy(const QString &id, QString *reason)
{
    // A second QLockFile on the same path would be refused by this process's own lock, so an id
    // already owned succeeds here.
    if (ownedCopies().contains(id))
        return true;
    if (!makeFolder()) {
        *reason = QStringLiteral("无法创建文件夹“%1”").arg(folder());
        return false;
    }
    auto lock = std::make_shared<QLockFile>(lockPathFor(id));
    lock->setStaleLockTime(0); // only a process that is gone leaves a stale lock
    // Zero means no waiting: a copy in use elsewhere is reported at once.
    if (!lock->tryLock(0)) {
        *reason =
            lock->error() == QLockFile::LockFailedError
                ? QStringLiteral("恢复副本正由另一个程序使用")
                : QStringLiteral("无法在“%1”中创建锁文件（磁盘已满或没有写入权限）").arg(folder());
        return false;
    }
    // A new claim starts unattached, so pendingIds still offers the copy until attach() is called.
    ownedCopies().insert(id, Claim{lock});
    return true;
}

} // namespace

bool claim(const QString &id)
{
    QString reason;
    return claimOrSayWhy(id, &reason);
}

// Does nothing for an id this process has not claimed.
void attach(const QString &id)
{
    const auto claim = ownedCopies().find(id);
    if (claim != ownedCopies().end())
        claim->attached = true;
}

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Cueline/recovery");
}

QString pathFor(const QString &id)
{
    return folder() + QLatin1Char('/') + id + suffix;
}

// Attaching keeps pendingIds from offering an open document its own copy. |error| must not be
// null, since a failed claim writes through it.
bool claimForWriting(const QString &id, QString *error)
{
    if (!claimOrSayWhy(id, error))
        return false;
    attach(id);
    return true;
}

WriteOutcome writeClaimed(const QString &id, const RecoverySnapshot &snapshot,
                          RecoveryWriteOrder &order, quint64 ticket, QString *error)
{
    const LineList &lines = snapshot.data.array;
    // An early way out that spares serialising a snapshot already overtaken; land() below decides
    // again at the commit.
    if (order.isOutdated(ticket))
        return WriteOutcome::Outdated;
    // A copy that cannot be written whole leaves the one before it as it was.
    SafeFileWrite::Writer file(pathFor(id));
    file.setFileMode(0600);
    if (!file.open()) {
        *error = file.error();
        return WriteOutcome::Failed;
    }
    if (const std::optional<QString> failure = serialise(snapshot, lines, file.device())) {
        *error = *failure;
        return WriteOutcome::Failed;
    }
    // Tells a commit that ran and failed from one land() turned away. Only the Failed outcome sets
    // |error|.
    bool committed = false;
    if (!order.land(ticket, [&] { committed = file.commit(); }))
        return WriteOutcome::Outdated;
    if (committed)
        return WriteOutcome::Written;
    *error = file.error();
    return WriteOutcome::Failed;
}

// For a single write: its fresh order holds one ticket, so it is not ordered against writes made
// through another order. |error| may be null here, and the claim stays even when the writing
// fails.
bool write(const QString &id, const RecoverySnapshot &snapshot, QString *error)
{
    QString reason;
    RecoveryWriteOrder order;
    const bool written =
        claimForWriting(id, &reason) &&
        writeClaimed(id, snapshot, order, order.nextTicket(), &reason) == WriteOutcome::Written;
    if (!written && error)
        *error = reason;
    return written;
}

// Takes no claim itself. A file that cannot be opened, has another magic or version, or ends too
// early gives std::nullopt, never a partial snapshot.
std::optional<RecoverySnapshot> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 fileMagic = 0, fileVersion = 0;
    in >> fileMagic >> fileVersion;
    if (fileMagic != magic || fileVersion != version)
        return std::nullopt;
    RecoverySnapshot snapshot;
    // Read through a qint32 to match the width writeHeadOf used, whatever the field's own type.
    qint32 position = 0;
    in >> snapshot.filePath >> snapshot.fileTypeStr >> snapshot.displayName >>
        snapshot.textEncodingStr >> position;
    snapshot.encodingPosition = position;
    // readData appends to the other rows, so the header is reset before it runs.
    snapshot.data.scriptInfo = ScriptInfo();
    if (!readData(in, snapshot.data))
        return std::nullopt;
    return snapshot;
}

QStringList storedIds()
{
    // Oldest first, as Time alone sorts the newest to the front. The pattern must end in the
    // suffix, which leaves out lock files and temporaries.
    return storedIdsIn(QDir(folder()).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files,
                                                    QDir::Time | QDir::Reversed));
}

// Not a mere query: each id returned is now claimed by this process and stays so until remove() or
// exit. Copies held by another running process are skipped.
QStringList pendingIds()
{
    QStringList ids;
    for (const QString &id : storedIds()) {
        if (!isAttached(id) && claim(id))
            ids.append(id);
    }
    return ids;
}

void remove(const QString &id)
{
    // Deleted while the lock is still held, so no other process can claim the copy in between.
    QFile::remove(pathFor(id));
    release(id);
}

void removeStaleTemporaries()
{
    // Safe writes go through ".ID.cuerecovery.XXXXXX" beside the copy.
    const QString infix = suffix + QLatin1Char('.');
    QDir store(folder());
    const QStringList temporaries =
        store.entryList({QStringLiteral(".*") + infix + u'*'}, QDir::Files | QDir::Hidden);
    for (const QString &name : temporaries) {
        // For ".ab.cuerecovery.X1y2z3" the infix is found at 3, so two characters from position 1
        // give "ab".
        const QString id = name.mid(1, name.indexOf(infix) - 1);
        // Noted before claiming, so that a claim made just for this clean-up is given back while
        // one held earlier is kept.
        const bool ownedBefore = ownedCopies().contains(id);
        // This process's own writes never outlast the call that makes them.
        if (!claim(id))
            continue;
        store.remove(name);
        if (!ownedBefore)
            release(id);
    }
}

} // namespace RecoveryStore

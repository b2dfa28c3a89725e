/*
 * Saves and restores unsaved documents as binary files, one per id, in a folder under the user's
 * data location. A copy is a magic number and a version, then the document's names and encoding
 * position, then its header fields, styles and lines. Nothing in the stream names a field, so
 * reading has to follow the writing order exactly. The id is the file name without its suffix,
 * which lets the listing, the path and the removal work from the same value.
 */
#include "recoverystore.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace RecoveryStore {
namespace {

const QString suffix = QStringLiteral(".cuerecovery");
constexpr quint32 magic = 0x43554552; // "CUER"
// Readers accept this number only. A change to the order, number or type of the stored values
// needs a new one, or older copies would be read into the wrong fields.
constexpr quint32 version = 1;

// The flag keeps a field without a value apart from an empty one. The text is written in both
// cases, so the reader can always take a pair.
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

void writeData(QDataStream &out, const SubtitleData &data)
{
    for (const auto &key : ScriptInfo::keys())
        writeOptional(out, data.scriptInfo.*key.field);
    out << quint32(data.arraStyle.size());
    for (const StyleEntry &style : data.arraStyle)
        out << style.key << style.value;
    out << quint32(data.array.size());
    for (const SubtitleModel &line : data.array) {
        for (int p = 0; p < SubtitleModel::propertyCount; ++p)
            out << line.value(SubtitleModel::Property(p));
    }
}

bool readData(QDataStream &in, SubtitleData &data)
{
    for (const auto &key : ScriptInfo::keys())
        data.scriptInfo.*key.field = readOptional(in);
    quint32 styles = 0;
    in >> styles;
    // The count comes from the file, so the status is tested on each round: a copy cut short stops
    // the loop at the first failed read, even if the count promises millions.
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
    // An entry appended from a failed read does no harm, since false here makes the caller drop
    // the whole snapshot.
    return in.status() == QDataStream::Ok;
}

} // namespace

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Cueline/recovery");
}

QString pathFor(const QString &id)
{
    return folder() + QLatin1Char('/') + id + suffix;
}

bool write(const QString &id, const RecoverySnapshot &snapshot)
{
    if (!QDir().mkpath(folder()))
        return false;
    QSaveFile file(pathFor(id));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // Fixing the stream format here and in read() keeps copies readable when the program is built
    // with another Qt 6 release.
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << version << snapshot.filePath << snapshot.fileTypeStr << snapshot.displayName
        << snapshot.textEncodingStr << qint32(snapshot.encodingPosition);
    writeData(out, snapshot.data);
    // If the stream failed, commit() is not reached and the save file is discarded, leaving an
    // earlier copy under this id as it was.
    return out.status() == QDataStream::Ok && file.commit();
}

std::optional<RecoverySnapshot> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 fileMagic = 0, fileVersion = 0;
    in >> fileMagic >> fileVersion;
    // An empty file leaves both numbers at 0 and is refused here, before any field is read.
    if (fileMagic != magic || fileVersion != version)
        return std::nullopt;
    RecoverySnapshot snapshot;
    qint32 position = 0;
    in >> snapshot.filePath >> snapshot.fileTypeStr >> snapshot.displayName >> snapshot.textEncodingStr
        >> position;
    snapshot.encodingPosition = position;
    snapshot.data.scriptInfo = ScriptInfo();
    if (!readData(in, snapshot.data))
        return std::nullopt;
    return snapshot;
}

QStringList pendingIds()
{
    // Sorting by time puts the newest first, so the order is reversed to give the oldest first.
    const QFileInfoList files = QDir(folder()).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files,
                                                             QDir::Time | QDir::Reversed);
    QStringList ids;
    for (const QFileInfo &file : files)
        ids.append(file.completeBaseName());
    return ids;
}

void remove(const QString &id)
{
    QFile::remove(pathFor(id));
}

} // namespace RecoveryStore

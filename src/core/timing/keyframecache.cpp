/*
 * Keeps keyframes in one file for each state of a video, named by a hash of what identifies that
 * state. load and store both take the file's path from entryPath, so once the video's size or time
 * has changed they look under another name and the former entry is no longer found.
 */
#include "keyframecache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace KeyframeCache {

QString defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/keyframes");
}

QString entryPath(const QString &folder, const QString &videoPath)
{
    const QFileInfo video(videoPath);
    if (!video.exists())
        return {};
    // The line breaks keep the parts apart, so digits of the size cannot pass for digits of the
    // time.
    const QByteArray key = video.absoluteFilePath().toUtf8() + '\n' +
                           QByteArray::number(video.size()) + '\n' +
                           QByteArray::number(video.lastModified().toMSecsSinceEpoch());
    const QByteArray name = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".keyframes");
}

std::optional<KeyframeFile::Keyframes> load(const QString &folder, const QString &videoPath)
{
    const QString path = entryPath(folder, videoPath);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An entry that does not parse gives no keyframes, the same answer as a missing one.
    const KeyframeFile::ReadResult read = KeyframeFile::read(QString::fromUtf8(file.readAll()));
    return read.keyframes;
}

bool store(const QString &folder, const QString &videoPath,
           const KeyframeFile::Keyframes &keyframes)
{
    const QString path = entryPath(folder, videoPath);
    // mkpath also succeeds when the folder is already there.
    if (path.isEmpty() || !QDir().mkpath(folder))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray text = KeyframeFile::write(keyframes.frames, keyframes.rate).toUtf8();
    return file.write(text) == text.size();
}

} // namespace KeyframeCache

/*
 * Keeps one map in the user settings, from a subtitle file's absolute path to a two-item list.
 * Both functions build the key through keyOf(), so an entry is found again however the path was
 * spelled relative to the current folder.
 */
#include "mediasetting.h"

#include "usersettings.h"

#include <QFileInfo>
#include <QVariantMap>

namespace {

// One entry per subtitle file, by its absolute path: [video, audio].
QString keyOf(const QString &subtitlePath)
{
    return QFileInfo(subtitlePath).absoluteFilePath();
}

} // namespace

RememberedMedia MediaSetting::mediaFor(const QString &subtitlePath)
{
    if (subtitlePath.isEmpty())
        return {};
    const QStringList pair = UserSettings()
                                 .value(UserSettings::mediaFilesKey)
                                 .toMap()
                                 .value(keyOf(subtitlePath))
                                 .toStringList();
    // A missing entry arrives here as an empty list, so this check covers both "never stored" and
    // a malformed value.
    if (pair.size() != 2)
        return {};
    return {pair[0], pair[1]};
}

void MediaSetting::remember(const QString &subtitlePath, const RememberedMedia &media)
{
    if (subtitlePath.isEmpty())
        return;
    UserSettings settings;
    // The map is stored as a single value, so it is read whole, changed and written back to keep
    // the other files' entries.
    QVariantMap all = settings.value(UserSettings::mediaFilesKey).toMap();
    if (media.isEmpty())
        all.remove(keyOf(subtitlePath));
    else
        all.insert(keyOf(subtitlePath), QStringList{media.video, media.audio});
    settings.setValue(UserSettings::mediaFilesKey, all);
}

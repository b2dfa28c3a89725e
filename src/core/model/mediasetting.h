#pragma once

#include <QString>

// The video and sound file last used with a subtitle file, kept in the user
// settings so that they can be offered again when the subtitle file is reopened.
struct RememberedMedia
{
    QString video;
    QString audio; // only when the sound came from a file of its own

    bool isEmpty() const { return video.isEmpty() && audio.isEmpty(); }
};

namespace MediaSetting {

RememberedMedia mediaFor(const QString &subtitlePath);
// An empty |media| forgets the subtitle file's media.
void remember(const QString &subtitlePath, const RememberedMedia &media);

} // namespace MediaSetting

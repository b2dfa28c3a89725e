#pragma once

#include "timing/keyframefile.h"

#include <QString>

#include <optional>

// Keyframes found for a video, kept in |folder| (the user's cache folder) under a
// name made from the video's path, size and modification time: a video replaced
// or changed is read again. Each entry is a "# keyframe format v1" file.
namespace KeyframeCache {

// The user's cache folder for keyframes.
QString defaultFolder();
// The entry's file for |videoPath| as it is now; empty when the video is gone.
QString entryPath(const QString &folder, const QString &videoPath);
std::optional<KeyframeFile::Keyframes> load(const QString &folder, const QString &videoPath);
// False when the entry could not be written (the keyframes are then only not kept).
bool store(const QString &folder, const QString &videoPath,
           const KeyframeFile::Keyframes &keyframes);

} // namespace KeyframeCache

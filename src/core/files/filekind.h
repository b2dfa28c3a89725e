#pragma once

#include <QStringList>
#include <QStringView>

// What a file given to a window is, judged by its name alone: a window opens a
// subtitle into its document, a video in its player and a sound in its waveform.
enum class FileKind { Subtitle, Video, Audio, Other };

// By the name's extension, in any case. A container that may hold pictures (.mkv,
// .mp4, .webm…) is a video; one made for sound alone (.mka, .m4a, .flac…) is audio.
FileKind fileKindOfName(QStringView path);

// The extensions of each media kind, lower case and without the dot, for file
// dialogs' filters.
const QStringList &videoExtensions();
const QStringList &audioExtensions();

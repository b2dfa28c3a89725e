#pragma once

#include <QString>

// What a finished burn must have before it is called done.
struct BurnExpectation
{
    qint64 durationMs = 0; // the source's; 0 when it is not known
    int soundStreams = 0;
    int width = 0;
    int height = 0;
};

// Reads the video at |path| back: one H.264 picture stream of the expected size
// and the expected sound streams, the source's duration, and a first picture that
// decodes. Empty when all is well, else what is wrong, in words for the user.
QString checkBurnedVideo(const QString &path, const BurnExpectation &expected);

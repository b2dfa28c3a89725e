#pragma once

#include "timing/framerate.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Keyframe files: the "# keyframe format v1" text (that heading, an "fps R" row,
// then one frame number a row) and a plain list of frame numbers, one a row.
// Blank rows are skipped; in the plain list so are rows starting with "#".
namespace KeyframeFile {

struct Keyframes
{
    QList<qint64> frames;          // sorted, each once
    std::optional<FrameRate> rate; // from the fps row, when it gives one above 0
};

struct ReadResult
{
    std::optional<Keyframes> keyframes;
    int badRow = 0; // 1-based row that did not parse, when refused
    QString error;  // in Chinese, naming that row
};

ReadResult read(QStringView text);

// The "# keyframe format v1" text; "fps 0" without a rate.
QString write(const QList<qint64> &frames, std::optional<FrameRate> rate);

} // namespace KeyframeFile

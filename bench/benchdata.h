#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The folder of generated benchmark inputs: $CUELINE_BENCH_DATA, else ./bench-inputs.
QString benchDataPath(const QString &fileName);
// The bytes of a generated input; aborts the run with a message when it is missing.
QByteArray benchDataBytes(const QString &fileName);
// The generated input |fileName|, made the first time by the ffmpeg program run
// with |arguments| (the output file is appended); aborts the run when that fails.
QString mediaMadeByFfmpeg(const QString &fileName, const QStringList &arguments);

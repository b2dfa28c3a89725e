/*
 * Turns input names into paths, reads such files whole and makes media inputs on demand with
 * ffmpeg. Reading and making share one path function, so a single environment variable moves every
 * input. A failure ends the process with exit code 2, so callers have no error value to check.
 */
#include "benchdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <cstdlib>

QString benchDataPath(const QString &fileName)
{
    const QString folder = qEnvironmentVariableIsSet("CUELINE_BENCH_DATA")
                               ? qEnvironmentVariable("CUELINE_BENCH_DATA")
                               : QStringLiteral("bench-inputs");
    return folder + QLatin1Char('/') + fileName;
}

QByteArray benchDataBytes(const QString &fileName)
{
    QFile file(benchDataPath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing benchmark input %s: run scripts/bench\n",
                     qPrintable(file.fileName()));
        std::exit(2);
    }
    return file.readAll();
}

QString mediaMadeByFfmpeg(const QString &fileName, const QStringList &arguments)
{
    const QString path = benchDataPath(fileName);
    if (QFileInfo::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The final name appears only after ffmpeg exits cleanly, so a broken run leaves nothing the
    // exists check would accept. The .part ending hides the container type, so callers pass -f.
    const QString part = path + QStringLiteral(".part");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                     arguments + QStringList{part});
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0 || !QFile::rename(part, path)) {
        std::fprintf(stderr, "could not make %s with ffmpeg\n", qPrintable(path));
        std::exit(2);
    }
    return path;
}

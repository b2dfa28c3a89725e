#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Media files made at test time by the ffmpeg program; none is kept in the
// repository. Tests that need them skip when ffmpeg is not installed.
namespace TestMedia {

inline bool hasFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// Runs ffmpeg with lavfi sources |inputs| (each a -f lavfi -i filter graph), the
// output options |options|, writing |name| in |folder|. Returns the file's path,
// empty when ffmpeg failed.
inline QString make(const QDir &folder, const QString &name, const QStringList &inputs,
                    const QStringList &options)
{
    QStringList arguments{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
    for (const QString &input : inputs)
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << input;
    const QString path = folder.filePath(name);
    arguments << options << path;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return {};
    return path;
}

// |seconds| of ffmpeg's moving test picture at |size| (WIDTHxHEIGHT), 25 frames a
// second, in a Matroska file. Its sound is a 440 Hz sine, or |sound| when given (an
// aevalsrc expression of t).
inline QString video(const QDir &folder, const QString &name,
                     const QString &size = QStringLiteral("320x240"), int seconds = 6,
                     const QString &sound = QString())
{
    const QString audio =
        sound.isEmpty()
            ? QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)
            : QStringLiteral("aevalsrc='%1':sample_rate=48000:duration=%2").arg(sound).arg(seconds);
    return make(
        folder, name,
        {QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(size).arg(seconds), audio},
        {QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
         QStringLiteral("4"), QStringLiteral("-c:a"), QStringLiteral("aac")});
}

// |seconds| of the test picture at 320x240 and 25 frames a second with a 440 Hz
// sine, as H.264 and AAC in an MP4 file: the kind of video a burn starts from.
inline QString h264Video(const QDir &folder, const QString &name, int seconds)
{
    return make(folder, name,
                {QStringLiteral("testsrc2=size=320x240:rate=25:duration=%1").arg(seconds),
                 QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)},
                {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                 QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac")});
}

// ffmpeg's sine source peaks at 1/8 of full scale.
inline constexpr double sinePeak = 0.125;

// |seconds| of a 440 Hz sine peaking at |amplitude| (a fraction of full scale), stereo.
inline QString sine(const QDir &folder, const QString &name, int seconds, double amplitude,
                    const QStringList &codec = {QStringLiteral("-c:a"), QStringLiteral("flac")})
{
    return make(
        folder, name,
        {QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds)},
        QStringList{QStringLiteral("-af"),
                    QStringLiteral("volume=%1,pan=stereo|c0=c0|c1=c0").arg(amplitude / sinePeak)} +
            codec);
}

// |silent| seconds of silence followed by |loud| seconds of a sine peaking at 0.9.
inline QString silentThenLoud(const QDir &folder, const QString &name, int silent, int loud)
{
    return make(folder, name,
                {QStringLiteral("anullsrc=sample_rate=48000:channel_layout=mono:d=%1").arg(silent),
                 QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(loud)},
                {QStringLiteral("-filter_complex"),
                 QStringLiteral("[1]volume=7.2[l];[0][l]concat=n=2:v=0:a=1"),
                 QStringLiteral("-c:a"), QStringLiteral("flac")});
}

} // namespace TestMedia

#define SKIP_WITHOUT_FFMPEG()                                                                      \
    if (!TestMedia::hasFfmpeg())                                                                   \
    GTEST_SKIP() << "the ffmpeg program, which makes the test media, is not installed"

#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdlib>

// A video looked at through ffmpeg and ffprobe, not through the code under test.
namespace BurnProbe {

inline QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The picture shown at |seconds| from the video's start, as 8-bit grey levels, a row
// after another. Decoded from the start (not sought), which every container allows.
inline QByteArray greyPictureAt(const QString &path, double seconds)
{
    return run(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                QStringLiteral("-ss"), QString::number(seconds), QStringLiteral("-frames:v"),
                QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-")});
}

// The mean difference of grey level between two pictures of |width| columns,
// over |area|.
inline double meanDifference(const QByteArray &a, const QByteArray &b, int width, const QRect &area)
{
    if (a.size() != b.size() || a.isEmpty())
        return -1;
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const qsizetype at = qsizetype(y) * width + x;
            sum += std::abs(int(uchar(a.at(at))) - int(uchar(b.at(at))));
        }
    }
    return double(sum) / (qint64(area.width()) * area.height());
}

inline QJsonObject probe(const QString &path)
{
    return QJsonDocument::fromJson(
               run(QStringLiteral("ffprobe"),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
                    QStringLiteral("-show_streams"), QStringLiteral("-of"), QStringLiteral("json"),
                    path}))
        .object();
}

inline double durationSeconds(const QString &path)
{
    return probe(path)[QStringLiteral("format")][QStringLiteral("duration")].toString().toDouble();
}

// "h264 320x240", "aac 48000 1": each stream's codec and its shape.
inline QStringList streams(const QString &path)
{
    QStringList described;
    for (const QJsonValue &value : probe(path)[QStringLiteral("streams")].toArray()) {
        const QJsonObject stream = value.toObject();
        const QString codec = stream[QStringLiteral("codec_name")].toString();
        if (stream[QStringLiteral("codec_type")].toString() == u"video")
            described << QStringLiteral("%1 %2x%3")
                             .arg(codec)
                             .arg(stream[QStringLiteral("width")].toInt())
                             .arg(stream[QStringLiteral("height")].toInt());
        else
            described << QStringLiteral("%1 %2 %3")
                             .arg(codec, stream[QStringLiteral("sample_rate")].toString())
                             .arg(stream[QStringLiteral("channels")].toInt());
    }
    return described;
}

// A digest of the sound packets' bytes, as they are stored.
inline QByteArray soundPacketsHash(const QString &path)
{
    return run(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-c"),
                QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("hash"),
                QStringLiteral("-hash"), QStringLiteral("md5"), QStringLiteral("-")});
}

} // namespace BurnProbe

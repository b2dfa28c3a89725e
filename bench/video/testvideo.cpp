/*
 * Names the sample video and gives ffmpeg the arguments that generate it.
 */
#include "testvideo.h"

#include "benchdata.h"

QString testVideo()
{
    // Both inputs are lavfi generators, each ended by its own duration: 25 frames a second for 10
    // seconds makes 250 pictures. The last -f names the container of the output.
    return mediaMadeByFfmpeg(QStringLiteral("testsrc2_720p_10s.mkv"),
                             {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc2=size=1280x720:rate=25:duration=10"),
                              QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("sine=frequency=440:sample_rate=48000:duration=10"),
                              QStringLiteral("-c:v"), QStringLiteral("libx264"),
                              QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                              QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-f"),
                              QStringLiteral("matroska")});
}

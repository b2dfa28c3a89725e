/*
 * Reopens a finished video and compares it with what the burn expected, giving back the first
 * problem found or an empty string. checkBurnedVideo() opens and probes the file, then checks the
 * streams, the duration and last a trial decode, each only when the one before found nothing. That
 * order matters: decodesFirstPicture() uses stream 0 without testing that it exists, which
 * checkStreams() has done by then.
 */
#include "burnedvideocheck.h"

#include "ffmpegerror.h"
#include "ffmpegpointers.h"

#include <cstdlib>

namespace {

// Sound copied whole may run a little past the last picture, or end before it.
constexpr qint64 durationToleranceMs = 500;

QString checkStreams(const AVFormatContext *format, const BurnExpectation &expected)
{
    int sound = 0;
    for (unsigned i = 0; i < format->nb_streams; ++i)
        sound += format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    // The pictures are looked for in stream 0 only, where BurnedVideo puts them; a file with no
    // streams gives null.
    const AVCodecParameters *picture = format->nb_streams ? format->streams[0]->codecpar : nullptr;
    if (!picture || picture->codec_id != AV_CODEC_ID_H264)
        return QStringLiteral("写出的文件里没有 H.264 画面");
    if (picture->width != expected.width || picture->height != expected.height)
        return QStringLiteral("写出的画面大小为 %1×%2，应为 %3×%4")
            .arg(picture->width)
            .arg(picture->height)
            .arg(expected.width)
            .arg(expected.height);
    if (sound != expected.soundStreams)
        return QStringLiteral("写出的文件有 %1 条声音，应为 %2 条")
            .arg(sound)
            .arg(expected.soundStreams);
    return {};
}

QString checkDuration(const AVFormatContext *format, const BurnExpectation &expected)
{
    // Without a known source duration there is nothing to compare, so the check passes.
    if (expected.durationMs <= 0)
        return {};
    // FFmpeg counts the duration in microseconds. An unknown one becomes 0 and so fails against
    // any expected length above the tolerance.
    const qint64 written = format->duration == AV_NOPTS_VALUE ? 0 : format->duration / 1000;
    // The tolerance is inclusive: for 10000 ms expected, 10500 passes and 10501 does not.
    if (std::llabs(written - expected.durationMs) <= durationToleranceMs)
        return {};
    return QStringLiteral("写出的视频长 %1 秒，原视频长 %2 秒")
        .arg(double(written) / 1000, 0, 'f', 1)
        .arg(double(expected.durationMs) / 1000, 0, 'f', 1);
}

bool decodesFirstPicture(AVFormatContext *format)
{
    const AVStream *stream = format->streams[0];
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    CodecContext decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), stream->codecpar);
    if (avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return false;
    Packet packet = makePacket();
    Frame frame = makeFrame();
    while (av_read_frame(format, packet.get()) >= 0) {
        const bool picture = packet->stream_index == 0;
        if (picture)
            avcodec_send_packet(decoder.get(), packet.get());
        // The decoder holds its own reference to what it was sent, so the packet can be emptied
        // before the picture is asked for.
        av_packet_unref(packet.get());
        // A decoder may need several packets before its first picture, so a negative result just
        // means reading on.
        if (picture && avcodec_receive_frame(decoder.get(), frame.get()) >= 0)
            return true;
    }
    // A null packet drains the decoder: in a very short video the only pictures may still be held
    // inside it when the file ends.
    avcodec_send_packet(decoder.get(), nullptr);
    return avcodec_receive_frame(decoder.get(), frame.get()) >= 0;
}

} // namespace

QString checkBurnedVideo(const QString &path, const BurnExpectation &expected)
{
    AVFormatContext *opened = nullptr;
    const QByteArray url = "file:" + path.toUtf8();
    int result = avformat_open_input(&opened, url.constData(), nullptr, nullptr);
    if (result < 0)
        return QStringLiteral("写出的视频无法读回：%1").arg(ffmpegError(result));
    // Wrapped only after success, as avformat_open_input() frees the context itself when it fails.
    InputFormat format(opened);
    // Probing fills in stream details and the duration that the header may lack, which the checks
    // below read.
    if ((result = avformat_find_stream_info(opened, nullptr)) < 0)
        return QStringLiteral("写出的视频无法读回：%1").arg(ffmpegError(result));
    QString problem = checkStreams(opened, expected);
    if (problem.isEmpty())
        problem = checkDuration(opened, expected);
    if (problem.isEmpty() && !decodesFirstPicture(opened))
        problem = QStringLiteral("写出的视频第一帧无法解码");
    return problem;
}

/*
 * Reads a video's frame rate and, on request, the frame numbers of its keyframes through
 * libavformat. Both public readers start in openVideo(), which fills in the rate or an error. The
 * keyframe reader goes on only without an error, since it needs the rate to turn packet timestamps
 * into frame numbers.
 */
#include "videokeyframes.h"

#include "ffmpegpointers.h"
#include "quotedfilename.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>

namespace {

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;

struct OpenedVideo
{
    Format format;
    int stream = -1;
};

OpenedVideo openVideo(const QString &path, VideoFrames &frames)
{
    OpenedVideo video;
    AVFormatContext *format = nullptr;
    // The prefix keeps FFmpeg from taking a colon in the path for the end of a protocol name.
    const QByteArray url = "file:" + QFile::encodeName(path);
    if (avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0) {
        frames.error = QStringLiteral("无法打开%1：不是能识别的视频文件").arg(quoted(path));
        return video;
    }
    // A failed avformat_open_input() frees the context itself, so ownership is taken only after it
    // succeeds.
    video.format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0) {
        frames.error = QStringLiteral("无法读取%1：文件已损坏").arg(quoted(path));
        return video;
    }
    video.stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video.stream < 0) {
        frames.error = QStringLiteral("%1中没有视频轨").arg(quoted(path));
        return video;
    }
    const AVStream *stream = format->streams[video.stream];
    // An unknown average has a zero numerator or denominator; the stream's base rate then stands
    // in for it.
    AVRational average = stream->avg_frame_rate;
    if (average.num <= 0 || average.den <= 0)
        average = stream->r_frame_rate;
    if (average.num > 0 && average.den > 0)
        frames.rate = FrameRate::parse(QStringLiteral("%1/%2").arg(average.num).arg(average.den));
    // av_cmp_q() compares values, so 50/2 equals 25/1. A base rate of 30/1 against an average of
    // 24000/1001 counts as variable.
    if (frames.rate && stream->r_frame_rate.num > 0 && stream->r_frame_rate.den > 0)
        frames.variableRate = av_cmp_q(stream->r_frame_rate, average) != 0;
    if (!frames.rate)
        frames.error = QStringLiteral("%1没有可用的帧率").arg(quoted(path));
    return video;
}

// The frame a packet's timestamp falls on, counted from the stream's start.
qint64 frameOf(int64_t timestamp, const AVStream *stream, FrameRate rate)
{
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // With millisecond timestamps and a rate of 24000/1001, timestamp 42 gives 1008000 / 1001000,
    // which is frame 1. Times before the stream's start become frame 0.
    const qint64 numerator = qint64(timestamp - start) * stream->time_base.num * rate.numerator;
    const qint64 denominator = qint64(stream->time_base.den) * rate.denominator;
    return std::max<qint64>(FrameMath::roundedDivide(numerator, denominator), 0);
}

} // namespace

VideoFrames readVideoRate(const QString &path)
{
    VideoFrames frames;
    (void)openVideo(path, frames);
    return frames;
}

VideoFrames readIndexKeyframes(const QString &path, const std::atomic<bool> &cancel)
{
    VideoFrames frames;
    OpenedVideo video = openVideo(path, frames);
    // Past this check the rate is set, which the dereference in the loop relies on.
    if (!frames.error.isEmpty())
        return frames;
    AVFormatContext *format = video.format.get();
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == video.stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    const AVStream *stream = format->streams[video.stream];
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    bool timestamped = false;
    while (av_read_frame(format, packet.get()) >= 0) {
        if (cancel.load(std::memory_order_relaxed)) {
            av_packet_unref(packet.get());
            frames.keyframes.clear();
            frames.error = QStringLiteral("已取消");
            return frames;
        }
        // The presentation time says where a frame is shown; the decoding time serves only when it
        // is missing.
        const int64_t timestamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (packet->stream_index == video.stream && timestamp != AV_NOPTS_VALUE) {
            timestamped = true;
            if (packet->flags & AV_PKT_FLAG_KEY)
                frames.keyframes.append(frameOf(timestamp, stream, *frames.rate));
        }
        av_packet_unref(packet.get());
    }
    // Packets come in decoding order, and two timestamps may round to the same frame, so the list
    // is sorted before duplicates are dropped.
    std::sort(frames.keyframes.begin(), frames.keyframes.end());
    frames.keyframes.erase(std::unique(frames.keyframes.begin(), frames.keyframes.end()),
                           frames.keyframes.end());
    // A single keyframe also counts as an error, but it stays in the list.
    if (!timestamped)
        frames.error = QStringLiteral("%1的视频没有时间戳，无法读取关键帧").arg(quoted(path));
    else if (frames.keyframes.size() <= 1)
        frames.error = QStringLiteral("%1的索引没有标出关键帧").arg(quoted(path));
    return frames;
}

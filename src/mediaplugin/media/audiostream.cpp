/*
 * Opens a media file with FFmpeg, picks its best audio track and pushes the decoded frames to a
 * callback. open() must have succeeded before decode() or announcedMs(), which use the contexts
 * and stream index it sets. decode() sends packets one at a time and empties the decoder after
 * each.
 */
#include "audiostream.h"

#include "quotedfilename.h"

#include <QFile>

#include <algorithm>

QString AudioStream::open(const QString &path)
{
    AVFormatContext *format = nullptr;
    // The explicit protocol keeps a path with a colon in it from being read as some other URL.
    const QByteArray url = "file:" + QFile::encodeName(path);
    if (avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0)
        return QStringLiteral("无法打开%1：不是能识别的媒体文件").arg(quoted(path));
    m_format.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0)
        return QStringLiteral("无法读取%1：文件已损坏").arg(quoted(path));
    const AVCodec *codec = nullptr;
    m_stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_stream == AVERROR_DECODER_NOT_FOUND)
        return QStringLiteral("无法解码%1的音频：缺少相应的解码器").arg(quoted(path));
    if (m_stream < 0)
        return QStringLiteral("%1中没有音轨").arg(quoted(path));
    // The other tracks' packets are skipped in the container, not read and dropped.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = int(i) == m_stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    m_codec.reset(avcodec_alloc_context3(codec));
    if (!m_codec ||
        avcodec_parameters_to_context(m_codec.get(), format->streams[m_stream]->codecpar) < 0 ||
        avcodec_open2(m_codec.get(), codec, nullptr) < 0)
        return QStringLiteral("无法解码%1的音频：解码器无法启动").arg(quoted(path));
    return {};
}

bool AudioStream::decode(const std::atomic<bool> &cancel, const std::function<void(int)> &progress,
                         const std::function<void(AVFrame *)> &frameDecoded)
{
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    const int64_t size = avio_size(m_format->pb);
    int shownPercent = -1;
    while (av_read_frame(m_format.get(), packet.get()) >= 0) {
        // Checked once per packet; the packet just read must still be released.
        if (cancel.load(std::memory_order_relaxed)) {
            av_packet_unref(packet.get());
            return false;
        }
        // A packet the decoder rejects is skipped, and reading goes on with the next.
        if (packet->stream_index == m_stream &&
            avcodec_send_packet(m_codec.get(), packet.get()) >= 0)
            receiveFrames(frame.get(), frameDecoded);
        av_packet_unref(packet.get());
        if (progress && size > 0) {
            const int percent =
                int(std::clamp<int64_t>(avio_tell(m_format->pb) * 100 / size, 0, 100));
            if (percent != shownPercent)
                progress(shownPercent = percent);
        }
    }
    // A null packet tells the decoder that the input has ended, so that it gives out the frames it
    // still holds.
    avcodec_send_packet(m_codec.get(), nullptr);
    receiveFrames(frame.get(), frameDecoded);
    return true;
}

void AudioStream::receiveFrames(AVFrame *frame, const std::function<void(AVFrame *)> &frameDecoded)
{
    // Ends when the decoder wants more input, is drained or reports an error. The frame is
    // released after the callback, so a receiver must copy what it keeps.
    while (avcodec_receive_frame(m_codec.get(), frame) >= 0) {
        frameDecoded(frame);
        av_frame_unref(frame);
    }
}

qint64 AudioStream::announcedMs() const
{
    const AVStream *stream = m_format->streams[m_stream];
    // An unknown duration is negative and falls through to the container's, which is in
    // microseconds: 90500000 gives 90500.
    if (stream->duration > 0)
        return av_rescale_q(stream->duration, stream->time_base, {1, 1000});
    return m_format->duration > 0 ? m_format->duration / (AV_TIME_BASE / 1000) : 0;
}

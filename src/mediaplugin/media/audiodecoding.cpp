#include "audiodecoding.h"

#include "ffmpegpointers.h"
#include "quotedfilename.h"

#include "model/timecode.h"
#include "peakaccumulator.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerCloser>;

AudioDecodeResult failure(const QString &message)
{
    AudioDecodeResult result;
    result.message = message;
    return result;
}

// Turns every decoded frame into interleaved floats at the first frame's rate and
// channel count and hands them to the peaks.
class FrameSink
{
public:
    bool add(const AVFrame *frame)
    {
        if (!m_resampler && !start(frame))
            return false;
        const int room = swr_get_out_samples(m_resampler.get(), frame->nb_samples);
        if (room < 0)
            return false;
        convert(const_cast<const uint8_t **>(frame->extended_data), frame->nb_samples, room);
        return true;
    }

    void flush()
    {
        if (m_resampler)
            convert(nullptr, 0, swr_get_out_samples(m_resampler.get(), 0));
    }

    bool started() const { return m_accumulator.has_value(); }
    qint64 decodedMs() const
    {
        return started() ? m_accumulator->framesAdded() * 1000 / m_sampleRate : 0;
    }
    std::vector<Peak> take() { return m_accumulator->take(); }

private:
    bool start(const AVFrame *frame)
    {
        m_sampleRate = frame->sample_rate;
        m_channels = frame->ch_layout.nb_channels;
        if (m_sampleRate <= 0 || m_channels <= 0)
            return false;
        SwrContext *resampler = nullptr;
        // Older FFmpeg versions take the layouts as non-const; they only read them.
        auto *layout = const_cast<AVChannelLayout *>(&frame->ch_layout);
        if (swr_alloc_set_opts2(&resampler, layout, AV_SAMPLE_FMT_FLT, m_sampleRate, layout,
                                AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr) < 0)
            return false;
        m_resampler.reset(resampler);
        if (swr_init(resampler) < 0) {
            m_resampler.reset();
            return false;
        }
        m_accumulator.emplace(m_sampleRate, m_channels);
        return true;
    }

    void convert(const uint8_t **input, int frames, int room)
    {
        if (room <= 0)
            return;
        m_buffer.resize(size_t(room) * m_channels);
        auto *output = reinterpret_cast<uint8_t *>(m_buffer.data());
        const int converted = swr_convert(m_resampler.get(), &output, room, input, frames);
        if (converted > 0)
            m_accumulator->add(m_buffer.data(), converted);
    }

    ResamplerPtr m_resampler;
    std::optional<PeakAccumulator> m_accumulator;
    std::vector<float> m_buffer;
    int m_sampleRate = 0;
    int m_channels = 0;
};

class AudioReader
{
public:
    AudioReader(const QString &path, const std::atomic<bool> &cancel,
                const std::function<void(int)> &progress)
        : m_path(path), m_cancel(cancel), m_progress(progress)
    {
    }

    AudioDecodeResult read()
    {
        const QFileInfo file(m_path);
        if (!file.isFile())
            return failure(QStringLiteral("找不到媒体文件%1").arg(quoted(m_path)));
        if (file.size() == 0)
            return failure(QStringLiteral("无法打开%1：文件是空的").arg(quoted(m_path)));
        if (QString problem = open(); !problem.isEmpty())
            return failure(problem);
        if (!decodeAll()) {
            AudioDecodeResult result;
            result.cancelled = true;
            return result;
        }
        return finish();
    }

private:
    QString open()
    {
        AVFormatContext *format = nullptr;
        const QByteArray url = "file:" + QFile::encodeName(m_path);
        if (avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0)
            return QStringLiteral("无法打开%1：不是能识别的媒体文件").arg(quoted(m_path));
        m_format.reset(format);
        if (avformat_find_stream_info(format, nullptr) < 0)
            return QStringLiteral("无法读取%1：文件已损坏").arg(quoted(m_path));
        const AVCodec *codec = nullptr;
        m_stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (m_stream == AVERROR_DECODER_NOT_FOUND)
            return QStringLiteral("无法解码%1的音频：缺少相应的解码器").arg(quoted(m_path));
        if (m_stream < 0)
            return QStringLiteral("%1中没有音轨").arg(quoted(m_path));
        m_codec.reset(avcodec_alloc_context3(codec));
        if (!m_codec ||
            avcodec_parameters_to_context(m_codec.get(), format->streams[m_stream]->codecpar) < 0 ||
            avcodec_open2(m_codec.get(), codec, nullptr) < 0)
            return QStringLiteral("无法解码%1的音频：解码器无法启动").arg(quoted(m_path));
        return {};
    }

    // False when cancelled.
    bool decodeAll()
    {
        std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
        const int64_t size = avio_size(m_format->pb);
        int shownPercent = -1;
        while (av_read_frame(m_format.get(), packet.get()) >= 0) {
            if (m_cancel.load(std::memory_order_relaxed)) {
                av_packet_unref(packet.get());
                return false;
            }
            if (packet->stream_index == m_stream &&
                avcodec_send_packet(m_codec.get(), packet.get()) >= 0)
                receiveFrames(frame.get());
            av_packet_unref(packet.get());
            if (m_progress && size > 0) {
                const int percent =
                    int(std::clamp<int64_t>(avio_tell(m_format->pb) * 100 / size, 0, 100));
                if (percent != shownPercent)
                    m_progress(shownPercent = percent);
            }
        }
        avcodec_send_packet(m_codec.get(), nullptr);
        receiveFrames(frame.get());
        m_sink.flush();
        return true;
    }

    void receiveFrames(AVFrame *frame)
    {
        while (avcodec_receive_frame(m_codec.get(), frame) >= 0) {
            m_sink.add(frame);
            av_frame_unref(frame);
        }
    }

    // The length the file announces, or 0.
    qint64 announcedMs() const
    {
        const AVStream *stream = m_format->streams[m_stream];
        if (stream->duration > 0)
            return av_rescale_q(stream->duration, stream->time_base, {1, 1000});
        return m_format->duration > 0 ? m_format->duration / (AV_TIME_BASE / 1000) : 0;
    }

    AudioDecodeResult finish()
    {
        if (!m_sink.started())
            return failure(QStringLiteral("%1的音频无法解码：文件已损坏").arg(quoted(m_path)));
        AudioDecodeResult result;
        const qint64 decoded = m_sink.decodedMs();
        result.peaks = std::make_shared<const AudioPeaks>(m_sink.take());
        const qint64 announced = announcedMs();
        if (announced > 0 && announced - decoded > std::max<qint64>(1000, announced / 50))
            result.message = QStringLiteral("%1不完整：音频在 %2 处中断")
                                 .arg(quoted(m_path), TimeCode::convertTimeToString(decoded));
        return result;
    }

    QString m_path;
    const std::atomic<bool> &m_cancel;
    const std::function<void(int)> &m_progress;
    FormatPtr m_format;
    CodecPtr m_codec;
    int m_stream = -1;
    FrameSink m_sink;
};

} // namespace

AudioDecodeResult decodeAudioPeaks(const QString &path, const std::atomic<bool> &cancel,
                                   const std::function<void(int percent)> &progress)
{
    // A damaged file makes the demuxers and decoders complain on every packet; the
    // user gets one line from the result instead.
    av_log_set_level(AV_LOG_FATAL);
    return AudioReader(path, cancel, progress).read();
}

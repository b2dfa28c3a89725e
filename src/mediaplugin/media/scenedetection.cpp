/*
 * Finds the frames at which a video cuts to a new scene. A detector is made for one run: it opens
 * the file and its decoder, builds a filter graph that shrinks and scores the pictures, then pulls
 * packets through decoder and graph to the end. Frames the graph marks as cuts are turned from
 * timestamps into frame numbers and gathered in the result, which also carries the frame rate and
 * any error text. Everything happens on the calling thread, progress callbacks included, and the
 * cancel flag is looked at once per packet.
 */
#include "scenedetection.h"

#include "ffmpegpointers.h"
#include "quotedfilename.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/opt.h>
}

#include <memory>

namespace {

// The picture is made small before it is measured: a cut changes the whole frame.
constexpr int measureWidth = 160;
constexpr int measureHeight = 90;

class SceneDetector
{
public:
    SceneDetector(const QString &path, const std::atomic<bool> &cancel,
                  const std::function<void(int)> &progress, double threshold)
        : m_path(path), m_cancel(cancel), m_progress(progress), m_threshold(threshold)
    {
    }

    VideoFrames run()
    {
        if (!open() || !makeGraph())
            return m_frames;
        // Frame 0 opens the first scene, and addCut() relies on the list having a last element to
        // compare with.
        m_frames.keyframes.append(0);
        if (!decodeAll()) {
            // The cuts found so far are dropped, so a cancelled run does not pass for a complete
            // one.
            m_frames.keyframes.clear();
            m_frames.error = QStringLiteral("已取消");
        }
        return m_frames;
    }

private:
    // Returns false so that a step can record its message and give up in one statement.
    bool fail(const QString &message)
    {
        m_frames.error = message;
        return false;
    }

    bool open()
    {
        AVFormatContext *format = nullptr;
        // The prefix makes FFmpeg take the rest as a local path; a name with a colon in it could
        // otherwise be read as a protocol.
        const QByteArray url = "file:" + QFile::encodeName(m_path);
        if (avformat_open_input(&format, url.constData(), nullptr, nullptr) < 0)
            return fail(QStringLiteral("无法打开%1：不是能识别的视频文件").arg(quoted(m_path)));
        // Ownership is taken only now, because FFmpeg itself frees the context when opening fails.
        m_format.reset(format);
        if (avformat_find_stream_info(format, nullptr) < 0)
            return fail(QStringLiteral("无法读取%1：文件已损坏").arg(quoted(m_path)));
        const AVCodec *codec = nullptr;
        m_stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (m_stream < 0 || !codec)
            return fail(QStringLiteral("无法解码%1的视频").arg(quoted(m_path)));
        // The demuxer may drop the packets of the other streams, which saves reading through sound
        // that is not used.
        for (unsigned i = 0; i < format->nb_streams; ++i)
            format->streams[i]->discard = int(i) == m_stream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
        const AVStream *stream = format->streams[m_stream];
        const AVRational rate = av_guess_frame_rate(format, format->streams[m_stream], nullptr);
        if (rate.num > 0 && rate.den > 0)
            m_frames.rate = FrameRate::parse(QStringLiteral("%1/%2").arg(rate.num).arg(rate.den));
        if (!m_frames.rate)
            return fail(QStringLiteral("%1没有可用的帧率").arg(quoted(m_path)));
        // Two differing rates are taken as a sign of uneven frame spacing. An unknown average,
        // 0/0, also compares as different, so the second test keeps it from counting.
        m_frames.variableRate = av_cmp_q(stream->r_frame_rate, stream->avg_frame_rate) != 0 &&
                                stream->avg_frame_rate.num > 0;
        m_codec.reset(avcodec_alloc_context3(codec));
        if (!m_codec || avcodec_parameters_to_context(m_codec.get(), stream->codecpar) < 0)
            return fail(QStringLiteral("无法解码%1的视频").arg(quoted(m_path)));
        // Detection needs only a rough picture: the loop filter is skipped.
        m_codec->skip_loop_filter = AVDISCARD_ALL;
        // Zero lets FFmpeg choose the number of threads.
        m_codec->thread_count = 0;
        if (avcodec_open2(m_codec.get(), codec, nullptr) < 0)
            return fail(QStringLiteral("无法解码%1的视频：解码器无法启动").arg(quoted(m_path)));
        return true;
    }

    bool makeGraph()
    {
        m_graph.reset(avfilter_graph_alloc());
        const AVStream *stream = m_format->streams[m_stream];
        // An unknown aspect has a numerator of 0 and is passed on as square pixels.
        const AVRational aspect =
            m_codec->sample_aspect_ratio.num > 0 ? m_codec->sample_aspect_ratio : AVRational{1, 1};
        // The source has to know the picture's layout before the first frame comes. Its time base
        // is the stream's, since the frames are sent in with stream timestamps.
        const QByteArray source =
            QStringLiteral("video_size=%1x%2:pix_fmt=%3:time_base=%4/%5:pixel_aspect=%6/%7")
                .arg(m_codec->width)
                .arg(m_codec->height)
                .arg(int(m_codec->pix_fmt))
                .arg(stream->time_base.num)
                .arg(stream->time_base.den)
                .arg(aspect.num)
                .arg(aspect.den)
                .toLatin1();
        if (avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in",
                                         source.constData(), nullptr, m_graph.get()) < 0 ||
            avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out",
                                         nullptr, nullptr, m_graph.get()) < 0)
            return fail(QStringLiteral("无法检测镜头切换：滤镜无法启动"));
        // The names are seen from outside the chain: the source's output feeds the chain's open
        // input "in", and the sink's input takes what leaves at "out".
        AVFilterInOut *outputs = avfilter_inout_alloc();
        AVFilterInOut *inputs = avfilter_inout_alloc();
        outputs->name = av_strdup("in");
        outputs->filter_ctx = m_source;
        inputs->name = av_strdup("out");
        inputs->filter_ctx = m_sink;
        const QByteArray chain = QStringLiteral("scale=%1:%2:flags=fast_bilinear,format=yuv420p,"
                                                "scdet=threshold=%3")
                                     .arg(measureWidth)
                                     .arg(measureHeight)
                                     .arg(m_threshold)
                                     .toLatin1();
        const bool parsed = avfilter_graph_parse_ptr(m_graph.get(), chain.constData(), &inputs,
                                                     &outputs, nullptr) >= 0;
        // Parsing updates both lists and may leave entries in them, so they are freed whether or
        // not it succeeded.
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        if (!parsed || avfilter_graph_config(m_graph.get(), nullptr) < 0)
            return fail(QStringLiteral("无法检测镜头切换：滤镜无法启动"));
        return true;
    }

    // False when cancelled.
    bool decodeAll()
    {
        std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
        std::unique_ptr<AVFrame, FrameCloser> filtered(av_frame_alloc());
        while (av_read_frame(m_format.get(), packet.get()) >= 0) {
            if (m_cancel.load(std::memory_order_relaxed)) {
                av_packet_unref(packet.get());
                return false;
            }
            // A packet the decoder rejects is skipped, and detection goes on with the next one.
            if (packet->stream_index == m_stream &&
                avcodec_send_packet(m_codec.get(), packet.get()) >= 0)
                receiveFrames(frame.get(), filtered.get());
            av_packet_unref(packet.get());
        }
        // A null packet makes the decoder give up the frames it still holds. They must enter the
        // graph before the graph is told that the stream has ended, as it takes none afterwards.
        avcodec_send_packet(m_codec.get(), nullptr);
        receiveFrames(frame.get(), filtered.get());
        // A graph that cannot take the end of the stream still gives what it holds.
        const int ended = av_buffersrc_add_frame(m_source, nullptr);
        Q_UNUSED(ended);
        drainGraph(filtered.get());
        return true;
    }

    void receiveFrames(AVFrame *frame, AVFrame *filtered)
    {
        while (avcodec_receive_frame(m_codec.get(), frame) >= 0) {
            // The estimate stands in where a file gives frames no timestamp of their own; progress
            // and cut positions both rest on it.
            frame->pts = frame->best_effort_timestamp;
            reportProgress(frame->pts);
            // The graph takes a reference of its own, which leaves this one to be released below.
            if (av_buffersrc_add_frame_flags(m_source, frame, AV_BUFFERSRC_FLAG_KEEP_REF) >= 0)
                drainGraph(filtered);
            av_frame_unref(frame);
        }
    }

    void drainGraph(AVFrame *filtered)
    {
        while (av_buffersink_get_frame(m_sink, filtered) >= 0) {
            // The scdet filter puts this key only on a frame whose score reaches the threshold.
            if (av_dict_get(filtered->metadata, "lavfi.scd.time", nullptr, 0) &&
                filtered->pts != AV_NOPTS_VALUE)
                addCut(filtered->pts);
            av_frame_unref(filtered);
        }
    }

    void addCut(int64_t pts)
    {
        const AVStream *stream = m_format->streams[m_stream];
        const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        // Counts frames from the stream's own start: at 25 fps with a time base of 1/90000, a cut
        // 180000 ticks in is 180000 * 25 / 90000 = frame 50. A cut before the start counts as
        // frame 0.
        const qint64 frame = std::max<qint64>(
            FrameMath::roundedDivide(qint64(pts - start) * stream->time_base.num *
                                         m_frames.rate->numerator,
                                     qint64(stream->time_base.den) * m_frames.rate->denominator),
            0);
        // Keeps the list strictly ascending: a cut falling on the last listed frame or before it,
        // frame 0 included, adds nothing.
        if (frame > m_frames.keyframes.last())
            m_frames.keyframes.append(frame);
    }

    void reportProgress(int64_t pts)
    {
        const AVStream *stream = m_format->streams[m_stream];
        const int64_t duration =
            stream->duration != AV_NOPTS_VALUE
                ? stream->duration
                : av_rescale_q(m_format->duration, AV_TIME_BASE_Q, stream->time_base);
        if (!m_progress || duration <= 0 || pts == AV_NOPTS_VALUE)
            return;
        // Clamped because timestamps can be negative or run past the declared duration.
        const int percent = int(std::clamp<int64_t>(pts * 100 / duration, 0, 100));
        // Called only when the whole percentage changes, not for each frame; the initial -1 lets 0
        // through.
        if (percent != m_shownPercent)
            m_progress(m_shownPercent = percent);
    }

    QString m_path;
    // Held by reference so that a cancel made during the run is seen; the caller's flag must
    // outlive the run.
    const std::atomic<bool> &m_cancel;
    std::function<void(int)> m_progress;
    double m_threshold;
    std::unique_ptr<AVFormatContext, FormatCloser> m_format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_codec;
    std::unique_ptr<AVFilterGraph, GraphCloser> m_graph;
    // Both filter contexts belong to the graph and are freed with it.
    AVFilterContext *m_source = nullptr;
    AVFilterContext *m_sink = nullptr;
    int m_stream = -1;
    int m_shownPercent = -1;
    VideoFrames m_frames;
};

} // namespace

VideoFrames detectSceneChanges(const QString &path, const std::atomic<bool> &cancel,
                               const std::function<void(int percent)> &progress, double threshold)
{
    return SceneDetector(path, cancel, progress, threshold).run();
}

/*
 * Opens a local video with FFmpeg, chooses its picture stream, notes its sound streams and sets up
 * a decoder for the pictures. open() does this in one pass and ends in openDecoder(), which relies
 * on the container and picture index already being set. The accessors can be used only after
 * open() has returned true, because they dereference the container without a test. Times the
 * container does not know are reported as 0.
 */
#include "videosource.h"

#include "ffmpegerror.h"

#include <QFileInfo>

namespace {

// FFmpeg's choice of picture stream, unless that is a cover picture (a music
// file's): then another moving one, or -1 when there is none.
int pictureStream(AVFormatContext *format)
{
    // The index test comes first because av_find_best_stream() reports failure as a negative
    // number, which must not index the streams.
    const auto moving = [format](int index) {
        return index >= 0 && format->streams[index]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
               !(format->streams[index]->disposition & AV_DISPOSITION_ATTACHED_PIC);
    };
    const int best = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (moving(best))
        return best;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (moving(int(i)))
            return int(i);
    }
    return -1;
}

} // namespace

bool VideoSource::open(const QString &path, const AVIOInterruptCB &interrupt, QString *error)
{
    // The context is allocated here, not by avformat_open_input(), so that the interrupt callback
    // is already in place while the opening itself blocks.
    AVFormatContext *format = avformat_alloc_context();
    format->interrupt_callback = interrupt;
    AVDictionary *options = nullptr;
    // The option reaches the demuxer through avformat_open_input(), so it also governs what the
    // file refers to.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // "file:" first: a name such as "a:b.mp4" is not a protocol's.
    const QByteArray url = "file:" + QFileInfo(path).absoluteFilePath().toUtf8();
    int result = avformat_open_input(&format, url.constData(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed on success and
    // failure alike.
    av_dict_free(&options);
    if (result < 0) {
        *error = QStringLiteral("无法打开视频 %1：%2").arg(path, ffmpegError(result));
        return false;
    }
    // Ownership is taken only now: on failure avformat_open_input() has already freed the context,
    // and holding it earlier would free it twice.
    m_format.reset(format);
    // Reads some packets ahead to fill in what the header leaves open, such as picture size and
    // pixel format, on which the steps below depend.
    if ((result = avformat_find_stream_info(format, nullptr)) < 0) {
        *error = QStringLiteral("无法读取视频 %1：%2").arg(path, ffmpegError(result));
        return false;
    }
    m_videoIndex = pictureStream(format);
    if (m_videoIndex < 0) {
        *error = QStringLiteral("%1 里没有视频画面").arg(path);
        return false;
    }
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            m_audioIndexes.append(int(i));
    }
    return openDecoder(error);
}

bool VideoSource::openDecoder(QString *error)
{
    const AVStream *stream = videoStream();
    const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        *error = QStringLiteral("不支持这种视频编码：%1")
                     .arg(QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id)));
        return false;
    }
    m_decoder.reset(avcodec_alloc_context3(codec));
    // Brings over the size, pixel format and codec headers from the container; a decoder opened
    // without them may not be able to read the stream.
    avcodec_parameters_to_context(m_decoder.get(), stream->codecpar);
    // Tells the decoder the unit of the packets' times, which it cannot learn from the packets.
    m_decoder->pkt_timebase = stream->time_base;
    m_decoder->thread_count = 0; // as many as the machine has
    const int result = avcodec_open2(m_decoder.get(), codec, nullptr);
    if (result < 0) {
        *error = QStringLiteral("无法解码视频：%1").arg(ffmpegError(result));
        return false;
    }
    // What the stream's first packets did not tell, no filter can be built for.
    if (m_decoder->width <= 0 || m_decoder->height <= 0 || m_decoder->pix_fmt == AV_PIX_FMT_NONE) {
        *error = QStringLiteral("读不出视频画面的尺寸和像素格式");
        return false;
    }
    return true;
}

int64_t VideoSource::startTime() const
{
    // AV_NOPTS_VALUE is the lowest 64-bit number, so passing it on would ruin the callers'
    // arithmetic; 0 means nothing is taken off.
    return m_format->start_time == AV_NOPTS_VALUE ? 0 : m_format->start_time;
}

int64_t VideoSource::duration() const
{
    return m_format->duration == AV_NOPTS_VALUE ? 0 : m_format->duration;
}

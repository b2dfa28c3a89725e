/*
 * Encodes filtered pictures with libx264 and muxes them with the source's sound packets, which are
 * copied without re-encoding. open() has to succeed first; after it writePicture() and
 * copyPacket() may be mixed freely, and finish() comes last, draining the encoder before the
 * trailer. m_sourceOfStream joins the two paths: a position in it is an output stream's index, the
 * value there the source stream's. Both paths end in write(), where the muxer interleaves them by
 * time.
 */
#include "burnedvideo.h"

#include "ffmpegerror.h"
#include "subtitlefilter.h"
#include "videosource.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace {

QString codecName(AVCodecID id)
{
    return QString::fromUtf8(avcodec_get_name(id));
}

} // namespace

bool BurnedVideo::open(const Settings &settings, const VideoSource &source,
                       const SubtitleFilter &filter, const AVIOInterruptCB &interrupt,
                       QString *error)
{
    // Set before openEncoder(), which reads the decoder's colours through it. Only the address is
    // kept, so the source must outlive the writing.
    m_source = &source;
    const QByteArray targetName = settings.targetName.toUtf8();
    const AVOutputFormat *container = av_guess_format(nullptr, targetName.constData(), nullptr);
    if (!container) {
        *error = QStringLiteral("不认识的视频文件类型：%1（可用 .mp4、.mkv、.mov）")
                     .arg(settings.targetName);
        return false;
    }
    AVFormatContext *format = nullptr;
    avformat_alloc_output_context2(&format, container, nullptr, nullptr);
    m_format.reset(format);
    // The encoder goes first so that the pictures become output stream 0, which copyPacket()
    // relies on. Both steps can refuse the job before the file is opened, so a refusal here
    // creates no file.
    if (!openEncoder(settings, filter, error) || !addSoundStreams(source, error))
        return false;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The explicit "file:" keeps a path that contains a colon from being read as another protocol.
    const QByteArray url = "file:" + settings.path.toUtf8();
    int result = avio_open2(&format->pb, url.constData(), AVIO_FLAG_WRITE, &interrupt, &options);
    // avio_open2() leaves the options it did not use in the dictionary, so it is freed whether or
    // not the opening worked.
    av_dict_free(&options);
    if (result >= 0)
        result = avformat_write_header(format, nullptr);
    if (result < 0)
        *error = QStringLiteral("无法写入视频：%1").arg(ffmpegError(result));
    return result >= 0;
}

bool BurnedVideo::openEncoder(const Settings &settings, const SubtitleFilter &filter,
                              QString *error)
{
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) {
        *error = QStringLiteral("FFmpeg 缺少 libx264 编码器");
        return false;
    }
    m_encoder.reset(avcodec_alloc_context3(codec));
    AVCodecContext *encoder = m_encoder.get();
    // These values come from the filter's sink, so SubtitleFilter::build() must have succeeded
    // before open() is called.
    encoder->width = filter.width();
    encoder->height = filter.height();
    encoder->pix_fmt = filter.pixelFormat();
    encoder->sample_aspect_ratio = filter.sampleAspectRatio();
    encoder->time_base = filter.timeBase();
    encoder->framerate = filter.frameRate();
    encoder->thread_count = 0;
    // The pictures keep the colours they were decoded in: say which they are.
    const AVCodecContext *decoder = m_source->decoder();
    encoder->color_range = decoder->color_range;
    encoder->color_primaries = decoder->color_primaries;
    encoder->color_trc = decoder->color_trc;
    encoder->colorspace = decoder->colorspace;
    // Some containers, MP4 among them, keep the codec's headers once in the file header instead of
    // in the stream. The encoder must know this before avcodec_open2().
    if (m_format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // preset and crf are libx264's own options, hence priv_data, and they only take effect when
    // set before the encoder is opened.
    av_opt_set(encoder->priv_data, "preset", settings.preset.toUtf8().constData(), 0);
    av_opt_set_double(encoder->priv_data, "crf", settings.crf, 0);
    const int result = avcodec_open2(encoder, codec, nullptr);
    if (result < 0) {
        *error = QStringLiteral("无法启动 H.264 编码（预设 %1，CRF %2）：%3")
                     .arg(settings.preset)
                     .arg(settings.crf)
                     .arg(ffmpegError(result));
        return false;
    }
    m_videoStream = avformat_new_stream(m_format.get(), nullptr);
    // Copied after avcodec_open2(), because opening fills in the extradata the container header
    // needs.
    avcodec_parameters_from_context(m_videoStream->codecpar, encoder);
    // Only a wish: avformat_write_header() may choose another time base, so packets are rescaled
    // to the stream's value at writing time.
    m_videoStream->time_base = encoder->time_base;
    m_videoStream->avg_frame_rate = encoder->framerate;
    m_videoStream->sample_aspect_ratio = encoder->sample_aspect_ratio;
    // Fills slot 0 for the encoded pictures. No source stream has index -1, and the sound streams
    // after it keep list positions equal to output indexes.
    m_sourceOfStream.append(-1);
    return true;
}

bool BurnedVideo::addSoundStreams(const VideoSource &source, QString *error)
{
    for (const int index : source.audioIndexes()) {
        const AVStream *input = source.format()->streams[index];
        const AVCodecID codec = input->codecpar->codec_id;
        // 1 means the container can hold the codec; 0 (it cannot) and a negative value (not known)
        // are both refused.
        if (avformat_query_codec(m_format->oformat, codec, FF_COMPLIANCE_NORMAL) != 1) {
            *error = QStringLiteral("%1 格式的视频放不下 %2 编码的声音，请改存为 .mkv")
                         .arg(QString::fromUtf8(m_format->oformat->name), codecName(codec));
            return false;
        }
        AVStream *output = avformat_new_stream(m_format.get(), nullptr);
        avcodec_parameters_copy(output->codecpar, input->codecpar);
        // The tag belongs to the source's container and may be invalid in this one; 0 lets the
        // muxer pick its own.
        output->codecpar->codec_tag = 0;
        output->time_base = input->time_base;
        output->disposition = input->disposition;
        av_dict_copy(&output->metadata, input->metadata, 0);
        m_sourceOfStream.append(index);
    }
    return true;
}

bool BurnedVideo::write(AVPacket *packet, QString *error)
{
    // The muxer takes over the packet's data and leaves the packet blank, so callers can reuse it
    // without unreferencing it.
    const int result = av_interleaved_write_frame(m_format.get(), packet);
    if (result < 0)
        *error = QStringLiteral("无法写入视频：%1").arg(ffmpegError(result));
    return result >= 0;
}

bool BurnedVideo::writePicture(const AVFrame *frame, QString *error)
{
    // AVERROR_EOF means the encoder has already been told of the end, and is let through.
    int result = avcodec_send_frame(m_encoder.get(), frame);
    if (result < 0 && result != AVERROR_EOF) {
        *error = QStringLiteral("H.264 编码出错：%1").arg(ffmpegError(result));
        return false;
    }
    AVPacket *packet = m_packet.get();
    // One picture may give no packet or several, since the encoder holds pictures back to look
    // ahead. Emptying it on each call also leaves room for the next picture.
    while ((result = avcodec_receive_packet(m_encoder.get(), packet)) >= 0) {
        packet->stream_index = m_videoStream->index;
        // For example, time 3 in 1/25 becomes 1536 in 1/12800.
        av_packet_rescale_ts(packet, m_encoder->time_base, m_videoStream->time_base);
        if (!write(packet, error))
            return false;
    }
    // EAGAIN means the encoder wants another picture, AVERROR_EOF that it is fully drained; both
    // are normal ends of the loop.
    if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
        *error = QStringLiteral("H.264 编码出错：%1").arg(ffmpegError(result));
        return false;
    }
    return true;
}

bool BurnedVideo::copyPacket(AVPacket *packet, int sourceIndex, int64_t offset, QString *error)
{
    // With sound from source streams 1 and 2 the list is {-1, 1, 2}: source 2 gives output 2,
    // while source 0 gives -1 and its packet is skipped as a success.
    const int stream = int(m_sourceOfStream.indexOf(sourceIndex));
    if (stream <= 0)
        return true;
    const AVRational sourceBase = m_source->format()->streams[sourceIndex]->time_base;
    // The offset is turned into the source stream's ticks first: 500000 microseconds at 1/48000 is
    // 24000.
    const int64_t shift = av_rescale_q(offset, AV_TIME_BASE_Q, sourceBase);
    // AV_NOPTS_VALUE marks a missing time; subtracting from it would make a false one.
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts -= shift;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts -= shift;
    av_packet_rescale_ts(packet, sourceBase, m_format->streams[stream]->time_base);
    packet->stream_index = stream;
    // The byte position was that in the source file and means nothing in the new one.
    packet->pos = -1;
    return write(packet, error);
}

bool BurnedVideo::finish(QString *error)
{
    if (!writePicture(nullptr, error))
        return false;
    int result = av_write_trailer(m_format.get());
    // Closed here rather than left to OutputFormatFree, so that an error in the last writes is
    // reported. avio_closep() nulls pb, which keeps the deleter from closing it again.
    if (result >= 0)
        result = avio_closep(&m_format->pb);
    if (result < 0) {
        *error = QStringLiteral("无法写完视频：%1").arg(ffmpegError(result));
        return false;
    }
    return true;
}

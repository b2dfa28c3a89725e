#include "subtitlefilter.h"

#include "ffmpegerror.h"

#include <cmath>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/opt.h>
}

PictureSize scaledPictureSize(int sourceWidth, int sourceHeight, int height)
{
    if (height <= 0 || height > sourceHeight)
        height = sourceHeight;
    const double width = double(sourceWidth) * height / sourceHeight;
    return {int(std::lround(width / 2)) * 2, height / 2 * 2};
}

AVFilterContext *SubtitleFilter::add(const char *name, QString *error)
{
    AVFilterContext *filter =
        avfilter_graph_alloc_filter(m_graph.get(), avfilter_get_by_name(name), name);
    if (!filter)
        *error = QStringLiteral("FFmpeg 缺少 %1 滤镜").arg(QLatin1String(name));
    return filter;
}

bool SubtitleFilter::set(AVFilterContext *filter, const char *key, const QString &value,
                         QString *error)
{
    const int result = av_opt_set(filter, key, value.toUtf8().constData(), AV_OPT_SEARCH_CHILDREN);
    if (result < 0)
        *error =
            QStringLiteral("无法设置滤镜 %1 的 %2：%3")
                .arg(QLatin1String(filter->filter->name), QLatin1String(key), ffmpegError(result));
    return result >= 0;
}

bool SubtitleFilter::init(AVFilterContext *filter, QString *error)
{
    const int result = avfilter_init_str(filter, nullptr);
    if (result < 0)
        *error = QStringLiteral("无法建立滤镜 %1：%2")
                     .arg(QLatin1String(filter->filter->name), ffmpegError(result));
    return result >= 0;
}

AVFilterContext *SubtitleFilter::makeSource(const AVCodecContext *decoder, const AVStream *stream,
                                            QString *error)
{
    AVFilterContext *source = add("buffer", error);
    if (!source)
        return nullptr;
    AVBufferSrcParameters *parameters = av_buffersrc_parameters_alloc();
    parameters->format = decoder->pix_fmt;
    parameters->width = decoder->width;
    parameters->height = decoder->height;
    parameters->time_base = stream->time_base;
    parameters->sample_aspect_ratio = decoder->sample_aspect_ratio;
    parameters->frame_rate = av_guess_frame_rate(nullptr, const_cast<AVStream *>(stream), nullptr);
    av_buffersrc_parameters_set(source, parameters);
    av_free(parameters);
    return init(source, error) ? source : nullptr;
}

bool SubtitleFilter::makeScale(const AVCodecContext *decoder, int height, AVFilterContext **scale,
                               QString *error)
{
    *scale = nullptr;
    const PictureSize size = scaledPictureSize(decoder->width, decoder->height, height);
    if (size.width == decoder->width && size.height == decoder->height)
        return true;
    *scale = add("scale", error);
    return *scale && set(*scale, "w", QString::number(size.width), error) &&
           set(*scale, "h", QString::number(size.height), error) && init(*scale, error);
}

bool SubtitleFilter::build(const AVCodecContext *decoder, const AVStream *stream,
                           const Settings &settings, QString *error)
{
    m_graph.reset(avfilter_graph_alloc());
    m_source = makeSource(decoder, stream, error);
    if (!m_source)
        return false;
    AVFilterContext *scale = nullptr;
    if (!makeScale(decoder, settings.height, &scale, error))
        return false;
    AVFilterContext *format = add("format", error);
    if (!format || !set(format, "pix_fmts", QStringLiteral("yuv420p"), error) ||
        !init(format, error))
        return false;
    // After scaling: libass draws at the size written, as a player draws at its
    // window's, and a smaller picture is drawn faster.
    AVFilterContext *subtitles = add("ass", error);
    if (!subtitles || !set(subtitles, "filename", settings.scriptPath, error) ||
        (!settings.fontsFolder.isEmpty() &&
         !set(subtitles, "fontsdir", settings.fontsFolder, error)) ||
        !init(subtitles, error))
        return false;
    m_sink = add("buffersink", error);
    if (!m_sink || !init(m_sink, error))
        return false;
    AVFilterContext *previous = m_source;
    for (AVFilterContext *next : {scale, format, subtitles, m_sink}) {
        if (!next)
            continue;
        avfilter_link(previous, 0, next, 0);
        previous = next;
    }
    const int result = avfilter_graph_config(m_graph.get(), nullptr);
    if (result < 0)
        *error = QStringLiteral("无法建立字幕滤镜：%1").arg(ffmpegError(result));
    return result >= 0;
}

bool SubtitleFilter::push(AVFrame *frame, QString *error)
{
    const int result = av_buffersrc_add_frame(m_source, frame);
    if (result < 0)
        *error = QStringLiteral("字幕滤镜出错：%1").arg(ffmpegError(result));
    return result >= 0;
}

int SubtitleFilter::pull(AVFrame *frame)
{
    return av_buffersink_get_frame(m_sink, frame);
}

int SubtitleFilter::width() const
{
    return av_buffersink_get_w(m_sink);
}

int SubtitleFilter::height() const
{
    return av_buffersink_get_h(m_sink);
}

AVPixelFormat SubtitleFilter::pixelFormat() const
{
    return AVPixelFormat(av_buffersink_get_format(m_sink));
}

AVRational SubtitleFilter::sampleAspectRatio() const
{
    return av_buffersink_get_sample_aspect_ratio(m_sink);
}

AVRational SubtitleFilter::timeBase() const
{
    return av_buffersink_get_time_base(m_sink);
}

AVRational SubtitleFilter::frameRate() const
{
    return av_buffersink_get_frame_rate(m_sink);
}

/*
 * Builds an FFmpeg filter graph and passes pictures through it: buffer, an optional turn, an
 * optional scale, format, ass and buffersink. build() creates each filter, sets its options,
 * initialises it, then links them all in one chain and configures the graph; the first failure
 * stops it with a message. push() feeds m_source, while pull() and the getters read m_sink, so
 * they need a successful build(). The graph owns the filters, and the raw pointers are good only
 * as long as m_graph holds it.
 */
#include "subtitlefilter.h"

#include "ffmpegerror.h"

#include <cmath>

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
}

namespace {

// The turn, clockwise in degrees (0, 90, 180 or 270), that players give the
// stream's pictures: a phone's upright video is stored on its side with a display
// matrix that says so. The burned video is written upright, without one.
int displayTurn(const AVStream *stream)
{
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    // FFmpeg gives the angle anticlockwise, so the sign is changed to get a clockwise turn.
    double turn = -std::round(av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix)));
    // Brings the angle into one circle: -90 becomes 270 and 360 becomes 0.
    turn -= 360 * std::floor(turn / 360 + 0.9 / 360);
    // Rounds to the nearest quarter turn; % 4 brings 359, which rounds to four quarters, back to
    // 0.
    return int(std::lround(turn / 90)) % 4 * 90;
}

} // namespace

PictureSize scaledPictureSize(int sourceWidth, int sourceHeight, int height)
{
    // Pictures are never enlarged.
    if (height <= 0 || height > sourceHeight)
        height = sourceHeight;
    const double width = double(sourceWidth) * height / sourceHeight;
    // For 1920×1080 at 480 lines the width is 853.3, and half of it, 426.7, rounds to 427, giving
    // 854×480. The width goes to the nearest even number, the height down to one: 481 becomes 480.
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
    // The options belong to the filter's private data, a child object that is only searched with
    // this flag. They must be set before init().
    const int result = av_opt_set(filter, key, value.toUtf8().constData(), AV_OPT_SEARCH_CHILDREN);
    if (result < 0)
        *error =
            QStringLiteral("无法设置滤镜 %1 的 %2：%3")
                .arg(QLatin1String(filter->filter->name), QLatin1String(key), ffmpegError(result));
    return result >= 0;
}

bool SubtitleFilter::init(AVFilterContext *filter, QString *error)
{
    // No option string is passed, since set() has already stored the values.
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
    // Decoded pictures must carry times in the stream's time base, because the graph reads them
    // so.
    parameters->time_base = stream->time_base;
    parameters->sample_aspect_ratio = decoder->sample_aspect_ratio;
    parameters->frame_rate = av_guess_frame_rate(nullptr, const_cast<AVStream *>(stream), nullptr);
    // The parameters must be in place before init(), which rejects a buffer source without a size
    // and format. Their values are copied, so the struct is freed right after.
    av_buffersrc_parameters_set(source, parameters);
    av_free(parameters);
    return init(source, error) ? source : nullptr;
}

bool SubtitleFilter::makeTurn(int turn, QList<AVFilterContext *> *filters, QString *error)
{
    // Hides the member add(), hence this->add inside. A filter joins the list only once it is
    // initialised; build() links it later.
    const auto add = [&](const char *name, const char *direction) {
        AVFilterContext *filter = this->add(name, error);
        if (!filter || (direction && !set(filter, "dir", QLatin1String(direction), error)) ||
            !init(filter, error))
            return false;
        filters->append(filter);
        return true;
    };
    if (turn == 90)
        return add("transpose", "clock");
    if (turn == 270)
        return add("transpose", "cclock");
    // Half a turn is a mirroring in both directions.
    if (turn == 180)
        return add("hflip", nullptr) && add("vflip", nullptr);
    return true;
}

bool SubtitleFilter::makeScale(int width, int height, int lines, AVFilterContext **scale,
                               QString *error)
{
    *scale = nullptr;
    const PictureSize size = scaledPictureSize(width, height, lines);
    // Odd sizes are scaled even when no height was asked for: 1921×1081 becomes 1922×1080.
    if (size.width == width && size.height == height)
        return true;
    *scale = add("scale", error);
    // A null |scale| means failure only together with false; with true it means no scaling is
    // needed.
    return *scale && set(*scale, "w", QString::number(size.width), error) &&
           set(*scale, "h", QString::number(size.height), error) && init(*scale, error);
}

bool SubtitleFilter::build(const AVCodecContext *decoder, const AVStream *stream,
                           const Settings &settings, QString *error)
{
    // Frees any earlier graph together with its filters.
    m_graph.reset(avfilter_graph_alloc());
    m_source = makeSource(decoder, stream, error);
    if (!m_source)
        return false;
    const int turn = displayTurn(stream);
    QList<AVFilterContext *> chain;
    if (!makeTurn(turn, &chain, error))
        return false;
    // A quarter turn swaps the sides, and settings.height counts the lines of the upright picture:
    // 1920×1080 stored sideways is 1080×1920 upright, and 1280 lines make it 720×1280.
    const bool sideways = turn == 90 || turn == 270;
    AVFilterContext *scale = nullptr;
    if (!makeScale(sideways ? decoder->height : decoder->width,
                   sideways ? decoder->width : decoder->height, settings.height, &scale, error))
        return false;
    // Comes before ass, so the subtitles are drawn on pictures already in the format the encoder
    // gets.
    AVFilterContext *format = add("format", error);
    if (!format || !set(format, "pix_fmts", QStringLiteral("yuv420p"), error) ||
        !init(format, error))
        return false;
    // After scaling: libass draws at the size written, as a player draws at its
    // window's, and a smaller picture is drawn faster.
    AVFilterContext *subtitles = add("ass", error);
    // The ass filter loads the script in init(), so the file has to be written before build() is
    // called.
    if (!subtitles || !set(subtitles, "filename", settings.scriptPath, error) ||
        (!settings.fontsFolder.isEmpty() &&
         !set(subtitles, "fontsdir", settings.fontsFolder, error)) ||
        !init(subtitles, error))
        return false;
    m_sink = add("buffersink", error);
    if (!m_sink || !init(m_sink, error))
        return false;
    // The turn filters are already in the list, so scaling works on upright pictures. A null scale
    // is skipped in the loop, which links its neighbours directly.
    chain += {scale, format, subtitles, m_sink};
    AVFilterContext *previous = m_source;
    for (AVFilterContext *next : chain) {
        if (!next)
            continue;
        avfilter_link(previous, 0, next, 0);
        previous = next;
    }
    // Settles the formats and sizes along the links and adds conversions where they are needed.
    // The getters below have meaningful values only after this.
    const int result = avfilter_graph_config(m_graph.get(), nullptr);
    if (result < 0)
        *error = QStringLiteral("无法建立字幕滤镜：%1").arg(ffmpegError(result));
    return result >= 0;
}

bool SubtitleFilter::push(AVFrame *frame, QString *error)
{
    // On success the frame is left blank and can be used for the next picture.
    const int result = av_buffersrc_add_frame(m_source, frame);
    if (result < 0)
        *error = QStringLiteral("字幕滤镜出错：%1").arg(ffmpegError(result));
    return result >= 0;
}

int SubtitleFilter::pull(AVFrame *frame)
{
    // Errors come back as bare codes, without a message as in push(), so the caller must tell a
    // failure from EAGAIN and AVERROR_EOF.
    return av_buffersink_get_frame(m_sink, frame);
}

int SubtitleFilter::width() const
{
    // The size after turning and scaling, which the encoder must use instead of the decoder's.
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
    // Times of pulled pictures are in this base, which need not be the stream's; BurnedVideo gives
    // it to the encoder so they can pass unchanged.
    return av_buffersink_get_time_base(m_sink);
}

AVRational SubtitleFilter::frameRate() const
{
    return av_buffersink_get_frame_rate(m_sink);
}

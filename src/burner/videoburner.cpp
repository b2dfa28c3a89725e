/*
 * Decodes the source's pictures, passes them through the subtitle filter and encodes them again,
 * while packets of other streams go to the writer undecoded. One Burn object serves one run():
 * prepare() opens the parts, transcode() loops over the packets, and outcome() closes every path.
 * A picture travels through decodePacket(), filterPicture() and drainFilter(); at the end a null
 * packet and then a null picture flush what the decoder and the filter still hold. A helper that
 * fails returns false with the error text set, except after a stop, which run() recognises by
 * asking the observer itself.
 */
#include "videoburner.h"

#include "burnedvideo.h"
#include "burnedvideocheck.h"
#include "burnscriptfolder.h"
#include "ffmpegerror.h"
#include "subtitlefilter.h"
#include "videosource.h"

#include "files/safefilewrite.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// FFmpeg calls this through a plain C pointer during blocking input and output, so the observer
// comes as the untyped pointer stored in m_interrupt. A nonzero result makes the pending call
// fail.
int stopIfAsked(void *observer)
{
    return static_cast<const BurnObserver *>(observer)->stopRequested() ? 1 : 0;
}

// One burn's moving parts, in the order they are made.
class Burn
{
public:
    Burn(const BurnRequest &request, BurnObserver &observer)
        : m_request(request), m_observer(observer),
          m_output(request.outputPath), m_interrupt{&stopIfAsked, &observer}
    {
        m_clock.start();
    }

    BurnOutcome run();

private:
    bool prepare(QString *error);
    bool transcode(QString *error);
    bool decodePacket(const AVPacket *packet, QString *error);
    bool filterPicture(AVFrame *decoded, QString *error);
    bool drainFilter(QString *error);
    void report(const AVFrame *picture);
    BurnOutcome outcome(BurnOutcome::Status status, const QString &error = {});

    // Both references must outlive the object, as they do in burnVideo(), where it is a temporary.
    const BurnRequest &m_request;
    BurnObserver &m_observer;
    // Members are destroyed in reverse order, so m_video, m_filter and m_source are gone before
    // this writer is.
    SafeFileWrite::Writer m_output;
    AVIOInterruptCB m_interrupt;
    QElapsedTimer m_clock;
    BurnScriptFolder m_script;
    VideoSource m_source;
    SubtitleFilter m_filter;
    BurnedVideo m_video;
    // These two frames are reused for the whole burn; each must be unreferenced after its picture,
    // or the buffers would pile up.
    Frame m_decoded = makeFrame();
    Frame m_filtered = makeFrame();
    int64_t m_offset = 0; // the source's start, taken off every time
    qint64 m_frames = 0;
};

bool Burn::prepare(QString *error)
{
    // The order matters: the filter needs the script's path and the open decoder, and the writer
    // needs the temporary path and the built filter. The output is opened only after the source
    // and filter have succeeded.
    if (!m_script.make(m_request.assScript, error) ||
        !m_source.open(m_request.videoPath, m_interrupt, error))
        return false;
    m_offset = m_source.startTime();
    const SubtitleFilter::Settings filtering{m_script.scriptPath(), m_request.fontsFolder,
                                             m_request.height};
    if (!m_filter.build(m_source.decoder(), m_source.videoStream(), filtering, error))
        return false;
    if (!m_output.open()) {
        *error = QStringLiteral("无法写入 %1：%2").arg(m_request.outputPath, m_output.error());
        return false;
    }
    const BurnedVideo::Settings writing{m_output.temporaryPath(), m_request.outputPath,
                                        m_request.crf, m_request.preset};
    return m_video.open(writing, m_source, m_filter, m_interrupt, error);
}

void Burn::report(const AVFrame *picture)
{
    ++m_frames;
    BurnProgress progress;
    // Picture times are in the filter's time base here, no longer in the source stream's.
    progress.doneMs = av_rescale_q(picture->pts, m_filter.timeBase(), {1, 1000});
    // AV_TIME_BASE units are microseconds, so this gives milliseconds; an unknown duration stays
    // 0.
    progress.totalMs = m_source.duration() / 1000;
    const qint64 elapsed = m_clock.elapsed();
    // Time left assumes the speed so far: 20000 of 60000 ms done after 10000 ms gives 10000 *
    // 40000 / 20000 = 20000 ms. The first test also keeps the division from a zero doneMs.
    if (progress.doneMs > 0 && progress.totalMs > progress.doneMs)
        progress.msLeft = elapsed * (progress.totalMs - progress.doneMs) / progress.doneMs;
    else if (progress.doneMs >= progress.totalMs)
        progress.msLeft = 0;
    progress.framesPerSecond = elapsed > 0 ? m_frames * 1000.0 / elapsed : 0;
    m_observer.progressed(progress);
}

bool Burn::drainFilter(QString *error)
{
    int result;
    // One picture pushed may yield none, one or several, so this pulls until the filter has no
    // more to give.
    while ((result = m_filter.pull(m_filtered.get())) >= 0) {
        // The frame may still carry the source's picture type, which an encoder can take as a
        // demand; clearing it leaves the choice to the encoder.
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        const bool written = m_video.writePicture(m_filtered.get(), error);
        // Reads the frame's time, so it has to come before the unref.
        report(m_filtered.get());
        av_frame_unref(m_filtered.get());
        if (!written)
            return false;
    }
    // EAGAIN means the filter wants more input and EOF that it is flushed; both are the normal
    // ends of the loop.
    if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
        *error = QStringLiteral("字幕滤镜出错：%1").arg(ffmpegError(result));
        return false;
    }
    return true;
}

bool Burn::filterPicture(AVFrame *decoded, QString *error)
{
    if (decoded) {
        const AVRational base = m_source.videoStream()->time_base;
        // Shifts the times so that the video starts at 0. With a start of 1400000 microseconds and
        // a 1/90000 time base, the offset is 126000 ticks, and a picture stamped 126000 gets 0.
        decoded->pts =
            decoded->best_effort_timestamp - av_rescale_q(m_offset, AV_TIME_BASE_Q, base);
    }
    // A null picture tells the filter that the input has ended; draining then brings out its last
    // pictures.
    return m_filter.push(decoded, error) && drainFilter(error);
}

// A packet the decoder refuses as broken is skipped, as players skip it.
bool Burn::decodePacket(const AVPacket *packet, QString *error)
{
    AVCodecContext *decoder = m_source.decoder();
    int result = avcodec_send_packet(decoder, packet);
    if (result < 0 && result != AVERROR_INVALIDDATA && result != AVERROR_EOF) {
        *error = QStringLiteral("视频解码出错：%1").arg(ffmpegError(result));
        return false;
    }
    // Decoders hold pictures back to reorder them, so a packet may give none or several. Emptying
    // the decoder here also makes room for the next packet.
    while ((result = avcodec_receive_frame(decoder, m_decoded.get())) >= 0) {
        const bool filtered = filterPicture(m_decoded.get(), error);
        av_frame_unref(m_decoded.get());
        if (!filtered)
            return false;
    }
    // EOF comes only after the null packet has drained the decoder, so this is the moment to flush
    // the filter in turn.
    if (result == AVERROR_EOF)
        return filterPicture(nullptr, error);
    if (result != AVERROR(EAGAIN) && result != AVERROR_INVALIDDATA) {
        *error = QStringLiteral("视频解码出错：%1").arg(ffmpegError(result));
        return false;
    }
    return true;
}

bool Burn::transcode(QString *error)
{
    Packet packet = makePacket();
    int result;
    while ((result = av_read_frame(m_source.format(), packet.get())) >= 0) {
        // Returns without an error text: run() sees the stop request before it looks at the text.
        if (m_observer.stopRequested())
            return false;
        const int index = packet->stream_index;
        // Copied packets bypass filterPicture(), where pictures lose the source's start, so the
        // offset is handed over with them.
        const bool ok = index == m_source.videoIndex()
                            ? decodePacket(packet.get(), error)
                            : m_video.copyPacket(packet.get(), index, m_offset, error);
        av_packet_unref(packet.get());
        if (!ok)
            return false;
    }
    // An interrupted read also ends with an error code, which is no read failure when a stop was
    // asked.
    if (result != AVERROR_EOF && !m_observer.stopRequested()) {
        *error = QStringLiteral("读取视频出错：%1").arg(ffmpegError(result));
        return false;
    }
    // The decoder and filter must be flushed before the file is finished, or the last pictures
    // would be missing.
    return !m_observer.stopRequested() && decodePacket(nullptr, error) && m_video.finish(error);
}

BurnOutcome Burn::outcome(BurnOutcome::Status status, const QString &error)
{
    // Every outcome but Done gives up the output, including a failure in prepare() before it was
    // opened.
    if (status != BurnOutcome::Done)
        m_output.cancel();
    BurnOutcome outcome;
    outcome.status = status;
    outcome.error = error;
    outcome.frames = m_frames;
    outcome.seconds = m_clock.elapsed() / 1000.0;
    return outcome;
}

BurnOutcome Burn::run()
{
    QString error;
    const bool transcoded = prepare(&error) && transcode(&error);
    // Comes before the failure test because a stop makes the helpers return false too. run() does
    // not ask again after this, so a later stop no longer changes the outcome.
    if (m_observer.stopRequested())
        return outcome(BurnOutcome::Stopped);
    if (!transcoded)
        return outcome(BurnOutcome::Failed, error);
    // The size is the filter's, since the requested height went into the filter and the source may
    // differ.
    const BurnExpectation expected{m_source.duration() / 1000, int(m_source.audioIndexes().size()),
                                   m_filter.width(), m_filter.height()};
    error = checkBurnedVideo(m_output.temporaryPath(), expected);
    if (!error.isEmpty())
        return outcome(BurnOutcome::Failed, error);
    // Reached only when the check returned no complaint, so a file that failed it never takes the
    // output's name.
    if (!m_output.commit())
        return outcome(
            BurnOutcome::Failed,
            QStringLiteral("无法写入 %1：%2").arg(m_request.outputPath, m_output.error()));
    return outcome(BurnOutcome::Done);
}

} // namespace

BurnOutcome burnVideo(const BurnRequest &request, BurnObserver &observer)
{
    return Burn(request, observer).run();
}

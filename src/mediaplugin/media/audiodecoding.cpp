/*
 * Turns the audio track of a media file into peaks, or into one line for the user saying what went
 * wrong. The reader checks the file, opens it through AudioStream and lets decode() push frames
 * into the sink. The sink resamples them to floats and feeds the accumulator, which is set up from
 * the first usable frame. The order matters: open, decode, flush, and only then take the peaks,
 * because both the decoder and the resampler may hold samples back.
 */
#include "audiodecoding.h"

#include "audiostream.h"
#include "ffmpegpointers.h"
#include "peakaccumulator.h"
#include "quotedfilename.h"

#include "model/timecode.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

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
    // False means this frame gave nothing. The caller ignores that and goes on, so a frame that
    // cannot start the resampler is passed over and the next one tries again.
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
        // Multiplying before dividing keeps the milliseconds: 72000 frames at 48000 Hz give 1500.
        return started() ? m_accumulator->framesAdded() * 1000 / m_sampleRate : 0;
    }
    // Needs started(): before that the optional is empty and must not be dereferenced.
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
        // Ownership is taken before swr_init so that a failed start frees the context. The reset
        // below also leaves add() seeing no resampler.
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
        // The samples are interleaved, so one buffer and one output pointer serve all channels:
        // room for 1024 stereo frames is 2048 floats.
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
        // Checked before the size, because QFileInfo gives size 0 for a missing file too, which
        // would then be reported as empty.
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
    QString open() { return m_audio.open(m_path); }

    // False when cancelled.
    bool decodeAll()
    {
        if (!m_audio.decode(m_cancel, m_progress, [this](AVFrame *frame) { m_sink.add(frame); }))
            return false;
        m_sink.flush();
        return true;
    }

    AudioDecodeResult finish()
    {
        // No frame ever started the sink, so there are no peaks to take.
        if (!m_sink.started())
            return failure(QStringLiteral("%1的音频无法解码：文件已损坏").arg(quoted(m_path)));
        AudioDecodeResult result;
        const qint64 decoded = m_sink.decodedMs();
        result.peaks = std::make_shared<const AudioPeaks>(m_sink.take());
        const qint64 announced = m_audio.announcedMs();
        // The tolerance is 2% of the announced length but at least a second: 60000 ms may lack
        // 1200 ms, 30000 ms may lack 1000 ms. The peaks are kept beside the message.
        if (announced > 0 && announced - decoded > std::max<qint64>(1000, announced / 50))
            result.message = QStringLiteral("%1不完整：音频在 %2 处中断")
                                 .arg(quoted(m_path), TimeCode::convertTimeToString(decoded));
        return result;
    }

    QString m_path;
    // Held by reference, so the caller's flag and callback must outlive the reader; it lives only
    // for one call.
    const std::atomic<bool> &m_cancel;
    const std::function<void(int)> &m_progress;
    AudioStream m_audio;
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

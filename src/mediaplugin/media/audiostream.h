#pragma once

#include "ffmpegpointers.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// The best audio track of a media file, opened for decoding: what the waveform and
// the spectrogram read.
class AudioStream
{
public:
    // Empty when the track is open; otherwise, in Chinese, why it cannot be.
    QString open(const QString &path);

    // Decodes every packet of the track, then what the decoder holds back, handing
    // each frame to |frameDecoded|. Reports the share of the file read, 0 to 100,
    // through |progress| when given. False when |cancel| stopped it.
    bool decode(const std::atomic<bool> &cancel, const std::function<void(int)> &progress,
                const std::function<void(AVFrame *)> &frameDecoded);

    // The length the file announces for the track, or 0.
    qint64 announcedMs() const;

private:
    void receiveFrames(AVFrame *frame, const std::function<void(AVFrame *)> &frameDecoded);

    std::unique_ptr<AVFormatContext, FormatCloser> m_format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_codec;
    int m_stream = -1;
};

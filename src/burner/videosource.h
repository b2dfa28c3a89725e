#pragma once

#include "ffmpegpointers.h"

#include <QList>
#include <QString>

// The video being burned: its container, its picture stream with a decoder, and
// its sound streams, copied as they are. Only local files are read: a playlist
// or a reference inside the file cannot make it fetch anything from a network.
class VideoSource
{
public:
    // |interrupt| is polled during blocking reads; true ends them.
    bool open(const QString &path, const AVIOInterruptCB &interrupt, QString *error);

    AVFormatContext *format() const { return m_format.get(); }
    AVStream *videoStream() const { return m_format->streams[m_videoIndex]; }
    int videoIndex() const { return m_videoIndex; }
    AVCodecContext *decoder() const { return m_decoder.get(); }
    const QList<int> &audioIndexes() const { return m_audioIndexes; }
    // Where the container's time starts, and its duration, in AV_TIME_BASE units.
    int64_t startTime() const;
    int64_t duration() const;

private:
    bool openDecoder(QString *error);

    InputFormat m_format;
    CodecContext m_decoder;
    int m_videoIndex = -1;
    QList<int> m_audioIndexes;
};

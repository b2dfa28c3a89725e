#pragma once

#include "ffmpegpointers.h"

#include <QList>
#include <QString>

class SubtitleFilter;
class VideoSource;

// The video being written: H.264 pictures from libx264 and the source's sound
// streams copied, in the container the target's name asks for, written to
// |path| (a temporary file beside the target).
class BurnedVideo
{
public:
    struct Settings
    {
        QString path;       // where the bytes go
        QString targetName; // the name they will have, which chooses the container
        int crf = 20;
        QString preset;
    };

    bool open(const Settings &settings, const VideoSource &source, const SubtitleFilter &filter,
              const AVIOInterruptCB &interrupt, QString *error);
    // Encodes |frame| (nullptr at the end, to drain the encoder) and writes what
    // comes out; |frame|'s time is in the filter's time base.
    bool writePicture(const AVFrame *frame, QString *error);
    // Writes |packet| of the source's stream |sourceIndex| when it is a copied
    // one; |offset| (AV_TIME_BASE units) is taken off its times.
    bool copyPacket(AVPacket *packet, int sourceIndex, int64_t offset, QString *error);
    bool finish(QString *error);

private:
    bool openEncoder(const Settings &settings, const SubtitleFilter &filter, QString *error);
    bool addSoundStreams(const VideoSource &source, QString *error);
    bool write(AVPacket *packet, QString *error);

    OutputFormat m_format;
    CodecContext m_encoder;
    AVStream *m_videoStream = nullptr;
    QList<int> m_sourceOfStream; // the source stream each copied stream comes from
    const VideoSource *m_source = nullptr;
    Packet m_packet = makePacket();
};

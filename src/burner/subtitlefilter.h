#pragma once

#include "ffmpegpointers.h"

#include <QList>
#include <QString>

// The pictures' way from the decoder to the encoder: turned upright as players
// show them, scaled down when asked, made
// 8-bit 4:2:0 for H.264 players, and the subtitles drawn by libass (FFmpeg's ass
// filter). Every option is set through AVOptions, never a parsed filter string: the
// paths need no escaping, whatever characters they hold.
class SubtitleFilter
{
public:
    struct Settings
    {
        QString scriptPath;  // the ASS script drawn
        QString fontsFolder; // may be empty
        int height = 0;      // 0: the decoded pictures' own
    };

    bool build(const AVCodecContext *decoder, const AVStream *stream, const Settings &settings,
               QString *error);
    // Hands a decoded picture in (nullptr at the end); the filter takes its data.
    bool push(AVFrame *frame, QString *error);
    // A filtered picture, into |frame|: 0, AVERROR(EAGAIN) until more is pushed, or
    // AVERROR_EOF after the end.
    int pull(AVFrame *frame);

    int width() const;
    int height() const;
    AVPixelFormat pixelFormat() const;
    AVRational sampleAspectRatio() const;
    AVRational timeBase() const;
    AVRational frameRate() const;

private:
    AVFilterContext *add(const char *name, QString *error);
    bool set(AVFilterContext *filter, const char *key, const QString &value, QString *error);
    bool init(AVFilterContext *filter, QString *error);
    AVFilterContext *makeSource(const AVCodecContext *decoder, const AVStream *stream,
                                QString *error);
    // Turns the pictures upright as players show them; adds nothing when they are.
    bool makeTurn(int turn, QList<AVFilterContext *> *filters, QString *error);
    // |scale| stays null when the |width|×|height| pictures keep their size.
    bool makeScale(int width, int height, int lines, AVFilterContext **scale, QString *error);

    FilterGraph m_graph;
    AVFilterContext *m_source = nullptr;
    AVFilterContext *m_sink = nullptr;
};

// The picture size for |height| lines (0 or more than the source has: the
// source's), keeping the stored aspect; both even, as 4:2:0 needs.
struct PictureSize
{
    int width = 0;
    int height = 0;
};
PictureSize scaledPictureSize(int sourceWidth, int sourceHeight, int height);

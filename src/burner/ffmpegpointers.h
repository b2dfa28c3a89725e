/*
 * Ties FFmpeg's objects to std::unique_ptr, so that each early return in the burner frees what was
 * made so far. FFmpeg's free functions take a pointer's address and null it; here that is only the
 * deleter's own copy. Input and output contexts share one C type but are released differently,
 * hence two deleters.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
}

#include <memory>

// Owning pointers for the FFmpeg objects the burner makes, each freed the way
// FFmpeg asks.
struct InputFormatFree
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct OutputFormatFree
{
    void operator()(AVFormatContext *context) const
    {
        // Freeing the context does not close its file. pb is null when the file was never opened
        // or BurnedVideo::finish() has closed it.
        if (context->pb && !(context->oformat->flags & AVFMT_NOFILE))
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct CodecContextFree
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct FilterGraphFree
{
    void operator()(AVFilterGraph *graph) const { avfilter_graph_free(&graph); }
};
struct FrameFree
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
struct PacketFree
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};

using InputFormat = std::unique_ptr<AVFormatContext, InputFormatFree>;
using OutputFormat = std::unique_ptr<AVFormatContext, OutputFormatFree>;
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FilterGraph = std::unique_ptr<AVFilterGraph, FilterGraphFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;

inline Frame makeFrame()
{
    return Frame(av_frame_alloc());
}
inline Packet makePacket()
{
    return Packet(av_packet_alloc());
}

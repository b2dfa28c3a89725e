/*
 * Pairs FFmpeg's context, packet and frame types with the calls that free them. Those calls take
 * the address of a pointer and null it; here that is the operator's own parameter, so the
 * unique_ptr's stored pointer is not touched by them.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

// Deleters for FFmpeg's objects, to hold them in std::unique_ptr.
struct FormatCloser
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};
struct CodecCloser
{
    void operator()(AVCodecContext *context) const { avcodec_free_context(&context); }
};
struct ResamplerCloser
{
    void operator()(SwrContext *context) const { swr_free(&context); }
};
struct GraphCloser
{
    void operator()(AVFilterGraph *graph) const { avfilter_graph_free(&graph); }
};
struct PacketCloser
{
    void operator()(AVPacket *packet) const { av_packet_free(&packet); }
};
struct FrameCloser
{
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};

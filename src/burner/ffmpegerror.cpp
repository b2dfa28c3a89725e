/*
 * Fetches FFmpeg's text for an error code; av_strerror() writes a generic message for codes it
 * does not know.
 */
#include "ffmpegerror.h"

extern "C" {
#include <libavutil/error.h>
}

QString ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

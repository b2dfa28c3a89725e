/*
 * Exports, with C linkage, the factory that creates the media panel.
 */
#include "media/mediapanel.h"

extern "C" __attribute__((visibility("default"))) MediaPart *cuelineCreateMediaPart(MediaHost *host)
{
    return new MediaPanel(host);
}

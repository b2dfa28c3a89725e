/*
 * Holds the fixed options mpv is started with, as name and value pairs. They have it draw through
 * libmpv, open files paused, and ignore the user's own mpv configuration, scripts and key
 * bindings.
 */
#include "mpvoptions.h"

std::span<const std::pair<const char *, const char *>> mpvStartOptions()
{
    // Static, because the returned span only points at the array, which must outlive the call.
    static constexpr std::pair<const char *, const char *> options[] = {
        {"vo", "libmpv"},
        {"hwdec", "no"},
        {"pause", "yes"},
        {"keep-open", "always"},
        {"idle", "yes"},
        {"sub-auto", "no"},
        {"embeddedfonts", "yes"},
        {"osc", "no"},
        {"input-default-bindings", "no"},
        {"audio-fallback-to-null", "yes"},
        // Slowed down or sped up for timing, voices keep their pitch.
        {"audio-pitch-correction", "yes"},
        {"terminal", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"access-references", "no"},
        {"config", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"input-builtin-bindings", "no"},
        {"osd-level", "0"},
    };
    return options;
}

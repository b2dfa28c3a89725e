#include "burn/burnerlibrary.h"
#include "videoburner.h"

extern "C" {
#include <libavutil/log.h>
}

extern "C" Q_DECL_EXPORT void cuelineBurn(const BurnRequest *request, BurnObserver *observer,
                                          BurnOutcome *outcome)
{
    // What goes wrong reaches the user in the outcome; FFmpeg's running commentary
    // would only fill the terminal.
    av_log_set_level(AV_LOG_ERROR);
    *outcome = burnVideo(*request, *observer);
}

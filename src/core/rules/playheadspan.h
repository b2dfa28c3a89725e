#pragma once

#include "model/subtitledata.h"

// The stretch of time around the playhead whose lines a player is handed when a
// document is too long to hand over whole: from two minutes before the playhead
// to ten minutes after it, as playback mostly runs forward.
struct PlayheadSpan
{
    qint64 fromMs = 0;
    qint64 toMs = 0;

    static PlayheadSpan around(qint64 playheadMs);

    // Whether the player at |playheadMs| can go on with these lines: it is at least
    // a minute inside both ends, so that a short jump back or playback running on
    // does not reach an end before the next rewrite.
    bool keepsUpWith(qint64 playheadMs) const;

    // Whether a line shown from |startMs| to |endMs| is on screen at some time of
    // the span; a line that ends before it starts never is.
    bool meets(qint64 startMs, qint64 endMs) const;
};

// The lines of |lines| that meet |span|, in their order; comment lines, which are
// never shown, are left out.
LineList linesMeeting(const LineList &lines, PlayheadSpan span);

#pragma once

#include "model/scriptinfo.h"

#include <QPoint>

// The script's own coordinate space, PlayResX by PlayResY, in which \pos and the
// margins are given. A size the header lacks is filled in as libass does.
struct PlayArea
{
    int width = 384;
    int height = 288;

    // The play size of a header: both values when they are positive numbers; one
    // missing is made from the other at 4:3 (1280 and 1024 go together); 384 by
    // 288 when both are missing.
    static PlayArea of(const ScriptInfo &info);

    // Where a line without \pos is anchored: its alignment (numeric keypad digit,
    // 1 to 9) against the edges, less the margins.
    QPoint anchor(int alignment, int marginL, int marginR, int marginV) const;

    friend bool operator==(const PlayArea &, const PlayArea &) = default;
};

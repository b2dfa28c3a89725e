#pragma once

#include "effects/playarea.h"
#include "stylevalues/stylecontrolvalues.h"

#include <optional>

// What the line effect panel shows where the line's start block sets nothing, and
// the space its position sliders span: the line's style, the line's own margins
// (0 where the style's count) and the script's play area.
struct LineEffectLook
{
    // Without a style the controls keep their layout's states, which stand for a
    // style with bold on and everything else off.
    std::optional<StyleControlValues> style;
    PlayArea area;
    int marginL = 0;
    int marginR = 0;
    int marginV = 0;
};

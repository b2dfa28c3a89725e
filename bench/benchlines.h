#pragma once

#include "model/subtitledata.h"

// |count| lines three seconds apart, each 2.5 s long, with short mixed texts.
LineList evenlySpacedLines(int count);

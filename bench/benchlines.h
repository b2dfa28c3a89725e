#pragma once

#include "model/subtitledata.h"

// |count| lines three seconds apart, each 2.5 s long (closer and shorter where that
// would run past 99:59:59,999), with short mixed texts.
LineList evenlySpacedLines(int count);

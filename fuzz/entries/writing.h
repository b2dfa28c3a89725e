#pragma once

#include "model/subtitledata.h"

// Checks the two ways of saving |data|: the whole text encoded at once, and the
// text handed out piece by piece, must give the same bytes or fail alike, in each
// of the five encodings.
void checkWritingAgrees(const SubtitleData &data, bool srt);

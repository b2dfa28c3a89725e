#pragma once

#include "model/subtitledata.h"

#include <QStringView>

// Checks the two ways of saving |data|: the whole text encoded at once, and the
// text handed out piece by piece, must give the same bytes or fail alike, in each
// of the five encodings.
void checkWritingAgrees(const SubtitleData &data, bool srt);

// Checks `cueline convert`'s way: |text| converted a batch at a time must give what
// writing |read|, the whole of |text| as read, gives (or fail alike).
void checkConversionAgrees(QStringView text, bool srtIn, const SubtitleData &read);

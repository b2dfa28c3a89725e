#pragma once

#include "formats/subtitleformat.h"
#include "model/subtitledata.h"

#include <QStringView>

// Checks saving |data| in each of the five encodings: a failure names its reason,
// and UTF-8 and UTF-16 hold every text a reader can give.
void checkWriting(const SubtitleData &data, SubtitleFormat format);

// Checks `cueline convert`'s way: |text| converted a batch at a time must give what
// writing |read|, the whole of |text| as read, gives (or fail alike).
void checkConversionAgrees(QStringView text, SubtitleFormat from, const SubtitleData &read);

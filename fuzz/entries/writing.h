#pragma once

#include "formats/subtitleformat.h"
#include "model/subtitledata.h"

#include <QStringView>

// Checks saving |read|, the whole of |text| as read as |from|, in both formats and
// each of the five encodings: a failure names its reason, and UTF-8 and UTF-16 hold
// every text a reader can give. In UTF-8 and Big5 (which fails on many texts) it also
// checks `cueline convert`'s way: |text| converted a batch at a time must give what
// writing gives, or fail alike. Each file is written once per format and encoding.
void checkWritingAndConversion(QStringView text, SubtitleFormat from, const SubtitleData &read);

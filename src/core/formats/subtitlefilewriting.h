#pragma once

#include "model/subtitledata.h"
#include "outputencoding.h"

// What the whole-file writer and the batch-by-batch converter share.
namespace SubtitleFile {

// The built-in default style names a simplified-Chinese font that Big5 cannot
// spell; a Big5 file gets its traditional counterpart instead. True when |styles|
// changed.
bool spellFontsFor(OutputEncoding encoding, StyleList &styles);

// The texts of |lines| with SRT's tags made override blocks.
void tagsToOverrideBlocks(LineList &lines);

} // namespace SubtitleFile

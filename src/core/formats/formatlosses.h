#pragma once

#include "model/subtitledata.h"
#include "subtitleformat.h"

#include <QString>
#include <QStringList>

// What a format cannot hold of what a document has, said before it is written: the
// window asks whether to go on, the command line warns on standard error.
namespace FormatLosses {

// The losses in words, one each ("3 条注释行", "样式", "位置", "12 个特效标签");
// empty when |format| holds everything.
QStringList of(const SubtitleData &data, SubtitleFormat format);

// "保存为 LRC 歌词 将丢失：3 条注释行、样式。", and for BCC and LRC how many lines
// overlap (the site refuses them; lyrics cannot hold them); empty when all is well.
QString warning(const SubtitleData &data, SubtitleFormat format);

// Lines of |data| (comments left out) that start before an earlier one ends.
int overlapCount(const SubtitleData &data);

} // namespace FormatLosses

#pragma once

#include <QSize>
#include <QString>

// The largest picture the player is given: a frame beyond it costs more memory
// than a desktop has to spare, and FFmpeg refuses the largest ones without a
// word, which leaves a black picture.
namespace PictureSizeLimit {

inline constexpr int longestSide = 8192;

// Why a picture of |size| is not shown, in the interface's words; empty when it can
// be (an unknown size, empty, is left to the player).
QString refusalFor(QSize size);
// The size an image file declares in its header, empty for any other file. A
// video container declares its own, which mpv reads.
QSize declaredImageSize(const QString &path);

} // namespace PictureSizeLimit

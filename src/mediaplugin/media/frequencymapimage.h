#pragma once

#include "media/frequencymap.h"

#include <QImage>
#include <QSize>

// The picture of |spectrogram| for a strip of |size|: time runs left to right from
// |startMs| at |msPerPixel|, frequency bottom (50 Hz) to top (8 kHz). |brightness|
// scales the levels (100 leaves them, 200 doubles them); dark is quiet.
QImage spectrogramImage(const Spectrogram &spectrogram, QSize size, qint64 startMs,
                        double msPerPixel, int brightness);

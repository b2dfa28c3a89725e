/*
 * Paints a spectrogram as an image, one pixel column at a time. Two lookup tables are built first,
 * level to colour and row to band, so the pixel loop only finds the loudest level in the time a
 * pixel spans and looks up its colour. Time past the end of the sound reads as level 0 and comes
 * out black.
 */
#include "frequencymapimage.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Black through blue and magenta to yellow and white, as levels rise.
QRgb colourOf(int level)
{
    // Red starts above level 46 (0.4 / 2.2 of 255) and is full from about 163; green stays 0
    // through the lower half.
    const double v = level / 255.0;
    const double r = std::clamp(v * 2.2 - 0.4, 0.0, 1.0);
    const double g = std::clamp(v * 2.0 - 1.0, 0.0, 1.0);
    const double b = std::clamp(v < 0.5 ? v * 2.0 : 2.0 - v * 2.0 + g, 0.0, 1.0);
    return qRgb(int(r * 255), int(g * 255), int(b * 255));
}

} // namespace

QImage spectrogramImage(const Spectrogram &spectrogram, QSize size, qint64 startMs,
                        double msPerPixel, int brightness)
{
    std::array<QRgb, 256> colours;
    // Brightened levels are capped at 255: level 200 at brightness 200 gives 400, drawn as 255.
    for (int level = 0; level < 256; ++level)
        colours[std::size_t(level)] = colourOf(std::min(255, level * brightness / 100));
    QImage image(size, QImage::Format_RGB32);
    const int height = size.height();
    std::vector<int> bandOfRow(std::size_t(std::max(height, 0)));
    // Row 0 is the top, so the rows are counted backwards: with 192 rows, row 0 gets band 95 and
    // row 191 band 0.
    for (int y = 0; y < height; ++y)
        bandOfRow[std::size_t(y)] = std::min(Spectrogram::bandCount - 1,
                                             (height - 1 - y) * Spectrogram::bandCount / height);
    for (int x = 0; x < size.width(); ++x) {
        const qint64 from = startMs + std::llround(x * msPerPixel);
        // Both ends are rounded from the strip's start, so neighbouring pixels meet and no error
        // builds up. At 25 ms per pixel, pixel 0 covers 0 to 24 ms, columns 0 to 2.
        const qint64 to = std::max(from + 1, startMs + std::llround((x + 1) * msPerPixel));
        const qint64 first = from / Spectrogram::columnMs;
        const qint64 last = std::max(first, (to - 1) / Spectrogram::columnMs);
        for (int y = 0; y < height; ++y) {
            // The loudest of the columns the pixel covers: a short sound stays seen
            // when zoomed out.
            std::uint8_t level = 0;
            // The step keeps a wide pixel cheap: a span of 100 columns is read every 12th column,
            // 9 reads in all.
            for (qint64 column = first; column <= last;
                 column += std::max<qint64>(1, (last - first) / 8))
                level = std::max(level, spectrogram.level(column, bandOfRow[std::size_t(y)]));
            image.setPixel(x, y, colours[level]);
        }
    }
    return image;
}

/*
 * Reads and writes frame rates as integer ratios and uses them to convert between milliseconds and
 * frame numbers. A text with a slash is parsed as a ratio, other text as a decimal that is tried
 * against the NTSC rates before it is kept as written. The time conversions stay in integers;
 * frameAt rounds down where frameStartMs rounds up, so a frame's start reads back as that frame.
 */
#include "framerate.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <numeric>

namespace {

constexpr qint64 maxRate = 1000;

std::optional<FrameRate> ratio(QStringView text)
{
    // The slash must be there, which parse checks first; a second one lands in the denominator's
    // text and fails the conversion.
    const qsizetype slash = text.indexOf(u'/');
    bool numeratorOk = false;
    bool denominatorOk = false;
    const qint64 numerator = text.first(slash).trimmed().toLongLong(&numeratorOk);
    const qint64 denominator = text.sliced(slash + 1).trimmed().toLongLong(&denominatorOk);
    if (!numeratorOk || !denominatorOk || numerator <= 0 || denominator <= 0 ||
        numerator > maxRate * denominator || denominator > 1000000)
        return std::nullopt;
    return FrameRate{numerator, denominator};
}

std::optional<FrameRate> ntscRateNear(double value)
{
    static constexpr std::array<qint64, 5> rates = {24, 30, 48, 60, 120};
    for (const qint64 rate : rates) {
        if (std::abs(value - double(rate) * 1000.0 / 1001.0) < 0.01)
            return FrameRate{rate * 1000, 1001};
    }
    return std::nullopt;
}

std::optional<FrameRate> decimal(QString text)
{
    text.replace(u',', u'.');
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,4})(?:\\.(\\d{1,6}))?$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString fraction = match.captured(2);
    qint64 denominator = 1;
    for (qsizetype digit = 0; digit < fraction.size(); ++digit)
        denominator *= 10;
    const qint64 numerator = match.captured(1).toLongLong() * denominator +
                             (fraction.isEmpty() ? 0 : fraction.toLongLong());
    if (numerator <= 0 || numerator > maxRate * denominator)
        return std::nullopt;
    if (const std::optional<FrameRate> ntsc = ntscRateNear(double(numerator) / double(denominator)))
        return ntsc;
    const qint64 divisor = std::gcd(numerator, denominator);
    return FrameRate{numerator / divisor, denominator / divisor};
}

} // namespace

std::optional<FrameRate> FrameRate::parse(QStringView text)
{
    text = text.trimmed();
    if (text.contains(u'/'))
        return ratio(text);
    return decimal(text.toString());
}

QString FrameRate::text() const
{
    // The three fixed decimals guarantee a point, which stops the loop: 120 is "120.000", then
    // "120.", and keeps its own zero.
    QString number = QString::number(framesPerSecond(), 'f', 3);
    while (number.endsWith(u'0'))
        number.chop(1);
    if (number.endsWith(u'.'))
        number.chop(1);
    return number;
}

namespace FrameMath {

qint64 roundedDivide(qint64 numerator, qint64 denominator)
{
    if (numerator >= 0)
        return (numerator + denominator / 2) / denominator;
    // Integer division cuts toward zero, so the sign is taken off first: -5 over 2 becomes -((5 +
    // 1) / 2) = -3.
    return -((-numerator + denominator / 2) / denominator);
}

qint64 frameAt(qint64 ms, FrameRate rate)
{
    return ms * rate.numerator / (1000 * rate.denominator);
}

qint64 frameStartMs(qint64 frame, FrameRate rate)
{
    const qint64 scaled = frame * 1000 * rate.denominator;
    // Rounds up: at 24000/1001 frame 1 starts at 41.7 ms, so this gives 42; 41 would still read
    // back as frame 0.
    return (scaled + rate.numerator - 1) / rate.numerator;
}

qint64 nearestBoundaryMs(qint64 ms, FrameRate rate)
{
    return frameStartMs(roundedDivide(ms * rate.numerator, 1000 * rate.denominator), rate);
}

qint64 shiftedByFrames(qint64 ms, qint64 frames, FrameRate rate)
{
    const qint64 frame = frameAt(ms, rate);
    const qint64 target = std::max<qint64>(frame + frames, 0);
    const qint64 offset = ms - frameStartMs(frame, rate);
    // Whole-millisecond frames differ in length. At 24000/1001, 125 ms is 41 ms into frame 2, but
    // frame 3 runs from 126 to 166, so 126 + 41 = 167 would fall in frame 4; the cap gives 166.
    return std::min(frameStartMs(target, rate) + offset, frameStartMs(target + 1, rate) - 1);
}

qint64 framesDurationMs(qint64 frames, FrameRate rate)
{
    return roundedDivide(frames * 1000 * rate.denominator, rate.numerator);
}

} // namespace FrameMath

#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// A frame rate as an exact ratio of frames per second. The NTSC rates are the
// ratios their decimal names round: 23.976 is 24000/1001, 29.97 is 30000/1001.
struct FrameRate
{
    qint64 numerator = 0;
    qint64 denominator = 1;

    bool isValid() const { return numerator > 0 && denominator > 0; }

    // "25", "23.976" (or "23,976"), "29.97", "59.94", "24000/1001". A decimal within
    // 0.01 of an NTSC rate (k×1000/1001 for k = 24, 30, 48, 60, 120) is that rate;
    // any other decimal is kept exactly ("12.5" is 25/2). Nothing for other text,
    // zero, negative or rates beyond 1000.
    static std::optional<FrameRate> parse(QStringView text);

    double framesPerSecond() const { return double(numerator) / double(denominator); }
    // As a person writes it: "25", "23.976", "29.97" (three decimals at most).
    QString text() const;

    friend bool operator==(const FrameRate &a, const FrameRate &b)
    {
        return a.numerator * b.denominator == b.numerator * a.denominator;
    }
};

// Times in milliseconds against a frame rate. Frame n is shown from n×1000/rate ms
// up to the start of frame n+1; a time put on a frame is the first whole
// millisecond that shows it, so that reading it back gives the same frame.
namespace FrameMath {

// The frame shown at |ms| (ms ≥ 0).
qint64 frameAt(qint64 ms, FrameRate rate);
// The first whole millisecond that shows |frame|.
qint64 frameStartMs(qint64 frame, FrameRate rate);
// 对齐到帧: the frame boundary nearest |ms|, as the first millisecond of that frame.
qint64 nearestBoundaryMs(qint64 ms, FrameRate rate);
// |ms| moved by |frames| frames (earlier when negative), keeping its place inside
// its frame so that it lands in the frame |frames| away. Below frame 0 it is frame 0.
qint64 shiftedByFrames(qint64 ms, qint64 frames, FrameRate rate);
// The length of |frames| frames in whole milliseconds, rounded.
qint64 framesDurationMs(qint64 frames, FrameRate rate);

// numerator / denominator rounded half away from zero (denominator > 0).
qint64 roundedDivide(qint64 numerator, qint64 denominator);

} // namespace FrameMath

#pragma once

#include "timing/framerate.h"

#include <QString>

#include <optional>

// Whole-file retimings in milliseconds: a frame-rate change and a linear map
// through two points.
namespace Retiming {

// 帧率转换: a time of a video made at |from| frames per second, for the same
// frames played at |to|: 25 to 23.976 gives 10:00,000 the time 10:25,625. Rounded
// to the nearest millisecond.
qint64 convertedRate(qint64 ms, FrameRate from, FrameRate to);

// 两点同步: the line through (fromA, toA) and (fromB, toB); every time moves along it.
class LinearTimeMap
{
public:
    // Nothing, with |error| in Chinese, when the two points share a time or the map
    // would turn the order of times round.
    static std::optional<LinearTimeMap> through(qint64 fromA, qint64 toA, qint64 fromB, qint64 toB,
                                                QString *error);
    qint64 map(qint64 ms) const;

private:
    LinearTimeMap(qint64 fromA, qint64 toA, qint64 fromB, qint64 toB)
        : m_fromA(fromA), m_toA(toA), m_fromB(fromB), m_toB(toB)
    {
    }
    qint64 m_fromA;
    qint64 m_toA;
    qint64 m_fromB;
    qint64 m_toB;
};

} // namespace Retiming

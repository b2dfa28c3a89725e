/*
 * Converts times between frame rates and along a line through two points, in integer arithmetic
 * with one rounding at the end.
 */
#include "retiming.h"

namespace Retiming {

qint64 convertedRate(qint64 ms, FrameRate from, FrameRate to)
{
    // From 25/1 to 24000/1001, 600000 ms becomes 600000 * 25 * 1001 / 24000 = 625625 ms.
    return FrameMath::roundedDivide(ms * from.numerator * to.denominator,
                                    from.denominator * to.numerator);
}

std::optional<LinearTimeMap> LinearTimeMap::through(qint64 fromA, qint64 toA, qint64 fromB,
                                                    qint64 toB, QString *error)
{
    if (fromA == fromB) {
        *error = QStringLiteral("两个同步点的原时间相同，无法确定比例");
        return std::nullopt;
    }
    // The product is positive only when both differences have the same sign, so equal new times
    // are refused too.
    if ((toB - toA) * (fromB - fromA) <= 0) {
        *error = QStringLiteral("两个同步点的新时间顺序与原时间相反或相同");
        return std::nullopt;
    }
    return LinearTimeMap(fromA, toA, fromB, toB);
}

qint64 LinearTimeMap::map(qint64 ms) const
{
    qint64 numerator = (ms - m_fromA) * (m_toB - m_toA);
    qint64 denominator = m_fromB - m_fromA;
    // The points may come later one first; the sign moves to the numerator to keep the divisor
    // positive.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return m_toA + FrameMath::roundedDivide(numerator, denominator);
}

} // namespace Retiming

#pragma once

#include <QtGlobal>

// A line's start and end in milliseconds.
struct TimeSpan
{
    qint64 start = 0;
    qint64 end = 0;

    qint64 duration() const { return end - start; }
    friend bool operator==(const TimeSpan &, const TimeSpan &) = default;
};

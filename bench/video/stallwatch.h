#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

// The longest gap between ticks of a 5 ms timer: how long the window could not
// answer the user at a stretch.
class StallWatch : public QObject
{
public:
    StallWatch()
    {
        m_timer.setInterval(5);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longestNs = std::max(m_longestNs, m_sinceTick.nsecsElapsed());
            m_sinceTick.start();
        });
    }
    void restart()
    {
        m_longestNs = 0;
        m_sinceTick.start();
        m_timer.start();
    }
    // A stall still going on counts too.
    double longestMs() const { return std::max(m_longestNs, m_sinceTick.nsecsElapsed()) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestNs = 0;
};

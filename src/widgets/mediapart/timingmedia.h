#pragma once

#include "timing/framerate.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class QAction;
class QMenu;

// What the 时间轴 menu asks of the media part once it is loaded: the open video's
// frame rate and its keyframes.
class TimingMediaSource
{
public:
    virtual ~TimingMediaSource() = default;
    // The video's average rate; |varies| says whether its rate is variable. Nothing
    // without a video.
    virtual std::optional<FrameRate> videoRate(bool *varies) = 0;
    // The keyframes as times in ms, ascending.
    virtual std::vector<qint64> keyframesMs() const = 0;
};

// The window's 时间轴 menu, as the media part sees it.
class TimingMenu
{
public:
    virtual ~TimingMenu() = default;
    virtual QMenu *menu() = 0;
    // The media part's items go before this separator.
    virtual QAction *mediaSection() = 0;
    virtual void setMediaSource(TimingMediaSource *source) = 0;
    // The rate frame rules use: the video's, else the typed one (asked for when
    // there is none). Nothing when the user cancels.
    virtual std::optional<FrameRate> frameRate() = 0;
    // Where a time of |row| snaps to, when 吸附 is on; nothing: it stays.
    virtual std::optional<qint64> snapTarget(qint64 ms, int row) = 0;
};

#pragma once

#include "mediapart/timingmedia.h"

#include <QObject>

class KeyframeTrack;
class MediaHost;
class MediaPanel;
class SeekBarMarks;

// The media part's share of the 时间轴 menu: the keyframes of the open video (read
// when it opens, 检测镜头切换, import and export) drawn on the waveform and the seek
// bar, keyboard timing and the spectrogram; and, for the menu's own rules, the
// video's frame rate and keyframes. Snapping on the strip asks the menu's rule.
class MediaTiming : public QObject, public TimingMediaSource
{
    Q_OBJECT

public:
    MediaTiming(MediaPanel *panel, MediaHost *host);

    std::optional<FrameRate> videoRate(bool *varies) override;
    std::vector<qint64> keyframesMs() const override;

private:
    void followVideo();
    void showKeyframes(const std::vector<qint64> &timesMs);

    MediaPanel *m_panel;
    TimingMenu *m_menu;
    KeyframeTrack *m_keyframes;
    SeekBarMarks *m_seekMarks = nullptr;
    QString m_ratePath; // the video whose rate is kept below
    std::optional<FrameRate> m_videoRate;
    bool m_videoRateVaries = false;
};

#pragma once

#include "timing/framerate.h"
#include "timing/timingpasses.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Document;
class KeyframeTrack;
class SeekBarMarks;
class QAction;
class QKeySequence;
class QMenu;

// The 时间轴 menu of one document window: shifts by frames, 对齐到帧, 帧率转换,
// 两点同步 and 时间轴后处理, each one undo step named after it. The frame rate is the
// open video's (its average when the rate varies, which the status bar says);
// without a video it is the one typed under 视频帧率…, asked for the first time a
// rule needs it. The video's keyframes (KeyframeTrack) are drawn on the waveform
// and the seek bar, and the post-processor snaps to them. Handles dragged on the
// waveform and 设置开始/结束时间 snap to them and to the neighbouring lines' edges
// (吸附, with its distance under 吸附距离…).
class TimingActions : public QObject
{
    Q_OBJECT

public:
    explicit TimingActions(Document *window);

    QMenu *menu() const { return m_menu; }
    KeyframeTrack *keyframes() const { return m_keyframes; }
    // The rate frame rules use now; asks for one when neither a video nor a typed
    // rate gives it. Nothing when the user cancels.
    std::optional<FrameRate> frameRate();
    // The keyframes the post-processor snaps to, in milliseconds, ascending.

private:
    QAction *addAction(const QString &text, const char *name, const QKeySequence &keys,
                       std::function<void()> slot);
    std::optional<FrameRate> videoRate();
    bool askFrameRate();
    QList<int> scopeRows() const;
    void shiftByFrames(int direction);
    void alignToFrames();
    void convertRate();
    void syncTwoPoints();
    void postProcess();
    void addKeyframeActions();
    void followVideo();
    void showKeyframes(const std::vector<qint64> &timesMs);
    void addSnapActions();
    std::optional<qint64> snapTarget(qint64 ms, int row) const;
    void apply(const TimingPasses::Result &result, const QString &stepName);

    Document *m_window;
    QMenu *m_menu;
    std::optional<FrameRate> m_typedRate;
    QString m_ratePath; // the video whose rate is kept in m_videoRate
    std::optional<FrameRate> m_videoRate;
    bool m_videoRateVaries = false;
    KeyframeTrack *m_keyframes;
    SeekBarMarks *m_seekMarks = nullptr;
    QAction *m_snapping = nullptr;
};

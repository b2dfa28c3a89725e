#pragma once

#include "mediapart/timingmedia.h"
#include "timing/framerate.h"
#include "timing/timingpasses.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Document;
class QAction;
class QKeySequence;
class QMenu;

// The 时间轴 menu of one document window: shifts by frames, 对齐到帧, 帧率转换,
// 两点同步 and 时间轴后处理, each one undo step named after it; 吸附 and its distance;
// 文件 → 导入文本…. The frame rate is the open video's (its average when the rate
// varies, which the status bar says); without a video it is the one typed under
// 视频帧率…, asked for the first time a rule needs it. The media part, once loaded,
// adds its items (keyframes, keyboard timing, the spectrogram) and gives the
// video's rate and keyframes (TimingMediaSource).
class TimingActions : public QObject, public TimingMenu
{
    Q_OBJECT

public:
    explicit TimingActions(Document *window);

    QMenu *menu() override { return m_menu; }
    QAction *mediaSection() override { return m_mediaSection; }
    void setMediaSource(TimingMediaSource *source) override { m_source = source; }
    std::optional<FrameRate> frameRate() override;
    std::optional<qint64> snapTarget(qint64 ms, int row) override;

private:
    QAction *addAction(const QString &text, const char *name, const QKeySequence &keys,
                       std::function<void()> slot);
    std::optional<FrameRate> videoRate(bool *varies = nullptr);
    std::vector<qint64> keyframesMs() const;
    bool askFrameRate();
    QList<int> scopeRows() const;
    void shiftByFrames(int direction);
    void alignToFrames();
    void convertRate();
    void syncTwoPoints();
    void postProcess();
    void addSnapActions();
    void importText();
    void apply(const TimingPasses::Result &result, const QString &stepName);

    Document *m_window;
    QMenu *m_menu;
    QAction *m_mediaSection = nullptr;
    QAction *m_snapping = nullptr;
    TimingMediaSource *m_source = nullptr;
    std::optional<FrameRate> m_typedRate;
};

#pragma once

#include "media/videokeyframes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class MediaHost;
class QProgressDialog;
class TimingMenu;

// The keyframes (镜头切换) of the video open in one window. When a video opens they
// come from the cache, or else from its packets' key flags on a worker thread (and
// are then cached); 检测镜头切换 finds the cuts by decoding instead, with progress
// and cancel. They can be imported from and exported to keyframe files. Whatever
// gives them, changed() follows with the keyframes as times.
class KeyframeTrack : public QObject
{
    Q_OBJECT

public:
    KeyframeTrack(MediaHost *host, TimingMenu *timing, QObject *parent);
    ~KeyframeTrack() override;

    // Reads the keyframes of |videoPath| (cache first), on a worker thread.
    void loadFor(const QString &videoPath);
    void detectSceneChanges();
    void importFile();
    void exportFile();

    const QList<qint64> &frames() const { return m_frames.keyframes; }
    const std::vector<qint64> &timesMs() const { return m_timesMs; }
    std::optional<FrameRate> rate() const { return m_frames.rate; }
    bool isBusy() const { return m_cancel != nullptr; }

signals:
    // The keyframes as times in ms, ascending; empty when there are none.
    void changed(const std::vector<qint64> &timesMs);

private:
    void cancelWork();
    void finishLoading(const QString &videoPath, const VideoFrames &frames, bool detected);
    void setFrames(const VideoFrames &frames);
    void showMessage(const QString &message);
    std::optional<FrameRate> rateForImport(const std::optional<FrameRate> &fileRate);

    MediaHost *m_host;
    TimingMenu *m_timing;
    QString m_videoPath;
    VideoFrames m_frames;
    std::vector<qint64> m_timesMs;
    std::shared_ptr<std::atomic<bool>> m_cancel; // the running worker's; null when none
    QPointer<QProgressDialog> m_progress;
};

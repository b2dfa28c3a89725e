#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class MediaHost;
class MediaPanel;
class QAction;
class QMenu;

// 显示频谱 and 频谱亮度… for the window's strip: the spectrogram of the sound the
// waveform shows, computed on a worker thread the first time it is asked for (the
// status bar follows its progress), shown in place of the wave while the switch is on.
class SpectrogramToggle : public QObject
{
    Q_OBJECT

public:
    // Adds its items to |menu| before |before|.
    SpectrogramToggle(MediaPanel *panel, MediaHost *host, QMenu *menu, QAction *before);
    ~SpectrogramToggle() override;

private:
    void toggle(bool on);
    void askBrightness();
    void compute(const QString &path);

    MediaPanel *m_panel;
    MediaHost *m_host;
    QAction *m_shown;
    int m_brightness = 100;
    QString m_computedFor; // the sound whose spectrogram the strip holds or is computing
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

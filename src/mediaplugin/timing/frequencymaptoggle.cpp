/*
 * Adds a checkable switch and a brightness prompt to a menu, and gives the waveform strip a
 * spectrogram worked out on a low-priority thread. Turning the switch on, or a sound being loaded
 * while it is on, leads to compute(), unless that path was already taken up. The worker leaves the
 * strip alone: its progress and result are posted to the application's thread. Each run has its
 * own shared cancel flag, which asks it to stop and also tells whether its result is still wanted.
 */
#include "frequencymaptoggle.h"

#include "media/mediapanel.h"
#include "media/waveformview.h"
#include "mediapart/mediapart.h"

#include "media/frequencymap.h"
#include "media/waveformloader.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QThread>

SpectrogramToggle::SpectrogramToggle(MediaPanel *panel, MediaHost *host, QMenu *menu,
                                     QAction *before)
    : QObject(panel), m_panel(panel), m_host(host)
{
    QWidget *window = host->window();
    m_shown = new QAction(QStringLiteral("显示频谱"), window);
    m_shown->setObjectName(QStringLiteral("actionSpectrogram"));
    m_shown->setCheckable(true);
    connect(m_shown, &QAction::toggled, this, &SpectrogramToggle::toggle);
    menu->insertAction(before, m_shown);
    auto *brightness = new QAction(QStringLiteral("频谱亮度…"), window);
    brightness->setObjectName(QStringLiteral("actionSpectrogramBrightness"));
    connect(brightness, &QAction::triggered, this, &SpectrogramToggle::askBrightness);
    menu->insertAction(before, brightness);
    // Turned on before a sound was read, it is computed once one is (the panel
    // takes the sound first: it connected before).
    if (auto *loader = panel->findChild<WaveformLoader *>())
        connect(loader, &WaveformLoader::loaded, this, [this] {
            if (m_shown->isChecked())
                toggle(true);
        });
}

// Only sets the flag and does not wait for the thread; the worker holds its own reference to the
// flag, and its guard is null by the time it reports.
SpectrogramToggle::~SpectrogramToggle()
{
    if (m_cancel)
        m_cancel->store(true);
}

void SpectrogramToggle::toggle(bool on)
{
    MediaPanel *media = m_panel;
    media->waveform()->setSpectrogramShown(on);
    const QString path = media->audioPath();
    if (on && !path.isEmpty() && path != m_computedFor)
        compute(path);
}

void SpectrogramToggle::askBrightness()
{
    bool ok = false;
    const int percent =
        QInputDialog::getInt(m_host->window(), QStringLiteral("频谱亮度"),
                             QStringLiteral("亮度（%）："), m_brightness, 10, 400, 10, &ok);
    if (!ok)
        return;
    m_brightness = percent;
    m_panel->waveform()->setBrightness(percent);
}

void SpectrogramToggle::compute(const QString &path)
{
    // A run for an earlier sound may still be going. It is told to stop here, and because m_cancel
    // is replaced just below, its result is dropped even if it finishes first.
    if (m_cancel)
        m_cancel->store(true);
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    // Noted before the work starts, so that switching off and on again during the computation does
    // not start a second run for the same sound.
    m_computedFor = path;
    QPointer<SpectrogramToggle> guard(this);
    QThread *thread = QThread::create([guard, path, cancel] {
        const auto progress = [guard](int percent) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [guard, percent] {
                if (guard)
                    guard->m_host->showStatus(QStringLiteral("正在计算频谱… %1%").arg(percent),
                                              2000);
            });
        };
        SpectrogramResult result = computeSpectrogram(path, *cancel, progress);
        QMetaObject::invokeMethod(QCoreApplication::instance(), [guard, cancel, result] {
            // Comparing the shared pointers finds a run that a newer one has replaced: if B was
            // started while A was running, m_cancel holds B's flag and A's result ends here.
            if (!guard || guard->m_cancel != cancel || result.cancelled)
                return;
            guard->m_cancel.reset();
            if (result.spectrogram)
                guard->m_panel->waveform()->setSpectrogram(result.spectrogram);
            guard->m_host->showStatus(
                result.spectrogram ? QStringLiteral("频谱已算好") : result.message, 5000);
        });
    });
    // The thread has no parent, so it has to delete itself once it is done.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}

/*
 * Joins the timing tools to the media panel and the window's timing menu. An opened video starts a
 * keyframe read, and whatever changes the keyframes is passed on to the waveform and the seek bar.
 * It also serves the menu as its source of keyframe times and frame rate, while the menu in turn
 * supplies the snap targets for the waveform.
 */
#include "mediatiming.h"

#include "frequencymaptoggle.h"
#include "keyboardtiming.h"
#include "keyframetrack.h"
#include "seekbarmarks.h"

#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/videokeyframes.h"
#include "media/waveformview.h"
#include "mediapart/mediapart.h"

#include <QAction>
#include <QMenu>
#include <QSlider>

MediaTiming::MediaTiming(MediaPanel *panel, MediaHost *host)
    : QObject(panel), m_panel(panel), m_menu(host->timingMenu()),
      m_keyframes(new KeyframeTrack(host, m_menu, this))
{
    // Connected before the menu is checked, so keyframes are read and shown even in a window
    // without a timing menu.
    connect(m_keyframes, &KeyframeTrack::changed, this, &MediaTiming::showKeyframes);
    connect(panel->player(), &MpvPlayer::fileLoaded, this, &MediaTiming::followVideo);
    if (!m_menu)
        return;
    m_menu->setMediaSource(this);
    QMenu *menu = m_menu->menu();
    // Every item is inserted before this same action, so the entries appear in the order they are
    // added here.
    QAction *before = m_menu->mediaSection();
    menu->insertSeparator(before);
    const auto add = [&](const QString &text, const char *name, auto slot) {
        auto *action = new QAction(text, host->window());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        menu->insertAction(before, action);
    };
    add(QStringLiteral("检测镜头切换"), "actionDetectSceneChanges",
        [this] { m_keyframes->detectSceneChanges(); });
    add(QStringLiteral("导入关键帧…"), "actionImportKeyframes",
        [this] { m_keyframes->importFile(); });
    add(QStringLiteral("导出关键帧…"), "actionExportKeyframes",
        [this] { m_keyframes->exportFile(); });
    menu->insertSeparator(before);
    new KeyboardTiming(panel, host, menu, before);
    menu->insertSeparator(before);
    new SpectrogramToggle(panel, host, menu, before);
    TimingMenu *timing = m_menu;
    // This one snapper serves both dragged handles and the times that KeyboardTiming sets from the
    // playhead.
    panel->waveform()->setSnapper(
        [timing](qint64 ms, int row) { return timing->snapTarget(ms, row); });
}

// Prefers the rate that came with the keyframes, which may have been imported or detected, and
// otherwise reads it from the video. |varies| must point to a bool; it is not written when no
// video is open.
std::optional<FrameRate> MediaTiming::videoRate(bool *varies)
{
    if (m_keyframes->rate()) {
        *varies = false;
        return m_keyframes->rate();
    }
    const QString path = m_panel->videoPath();
    if (path.isEmpty())
        return std::nullopt;
    // The file is read once per path, and an empty rate is remembered too, so repeated questions
    // about the same video do not open it again.
    if (path != m_ratePath) {
        const VideoFrames frames = readVideoRate(path);
        m_ratePath = path;
        m_videoRate = frames.rate;
        m_videoRateVaries = frames.variableRate;
    }
    *varies = m_videoRateVaries;
    return m_videoRate;
}

std::vector<qint64> MediaTiming::keyframesMs() const
{
    return m_keyframes->timesMs();
}

// A video opened (not a sound alone): its keyframes are read for it.
void MediaTiming::followVideo()
{
    if (!m_panel->videoPath().isEmpty() && !m_panel->player()->isSoundOnly())
        m_keyframes->loadFor(m_panel->videoPath());
}

void MediaTiming::showKeyframes(const std::vector<qint64> &timesMs)
{
    m_panel->waveform()->setKeyframes(timesMs);
    // The marks are made when keyframes first arrive. If the slider is not found then, the next
    // change looks for it again.
    if (!m_seekMarks) {
        if (auto *slider = m_panel->findChild<QSlider *>(QStringLiteral("seekSlider")))
            m_seekMarks = new SeekBarMarks(slider);
    }
    if (m_seekMarks)
        m_seekMarks->setTimes(timesMs);
}

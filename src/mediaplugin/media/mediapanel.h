#pragma once

#include "document/linetiming.h"
#include "media/audiopeaks.h"
#include "mediapart/mediapart.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class MpvPlayer;
class PlayerControls;
class PlayerSubtitleFeed;
class QAction;
class QLabel;
class QPushButton;
class VideoView;
class WaveformLoader;
class WaveformView;

// The media part of a document window, above the table: the video with the
// document's own subtitles drawn on it, its controls, and the waveform of the
// sound under it (alone when only a sound file is open). Hidden until a file is
// opened. A file that cannot be played or read leaves one line in the status bar;
// editing goes on and the document is never touched.
//
// The 视频 menu holds the actions: open, play and pause, jumps, 播放本行, and
// 设置开始时间 / 设置结束时间 from the playhead (one undo step each). Selecting a
// line, or clicking the line selected, seeks to its start; while playing, the
// table can follow the playhead (跟随字幕, a switch that says whether it is on).
class MediaPanel : public QWidget, public MediaPart
{
    Q_OBJECT

public:
    // Wires the window's 视频 menu and places the panel in the window, which must
    // outlive it; offers the media last used with the window's file.
    explicit MediaPanel(MediaHost *window);
    ~MediaPanel() override;

    void chooseVideo() override;
    void chooseAudio() override;
    void openVideo(const QString &path) override;
    // Reads |path|'s sound into the waveform, and plays it: alone, or in place of
    // the sound of the video that is open.
    void openAudio(const QString &path) override;
    void fileSaved() override { rememberMedia(); }
    QString videoPath() const override { return m_videoPath; }
    QString audioPath() const { return m_audioPath; }

    WaveformView *waveform() const { return m_waveform; }
    // Selects |row| and leaves the playhead where it is (keyboard timing moves on
    // to the next line while the clip plays).
    void selectRowWithoutSeeking(int row);
    VideoView *video() const { return m_video; }
    MpvPlayer *player() const { return m_player; }
    // The playhead while a video or a sound is open in the player.
    std::optional<qint64> playhead() const override;
    PlayerSubtitleFeed *subtitleFeed() const { return m_feed; }

protected:
    // Watches the table's presses: which line was current before the click.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpActions();
    QAction *addMenuAction(const QString &text, const char *name, const QKeySequence &key);
    bool makeVideoView();
    // |forVideo|: the sound of the video being opened, which need not have any.
    void readAudio(const QString &path, bool forVideo);
    void audioLoaded(std::shared_ptr<const AudioPeaks> peaks, const QString &message);
    void playerLoaded();
    void playerFailed(const QString &message);
    void showMessage(const QString &message);
    void currentRowChanged();
    void positionChanged(qint64 ms);
    void followPlayhead(qint64 ms);
    void playCurrentLine();
    void setTimeFromPlayhead(bool start);
    void showTimingOutcome(const LineTiming::Outcome &outcome);
    void refreshActions();
    void rememberMedia();
    void offerRememberedMedia();

    MediaHost *m_window;
    MpvPlayer *m_player;
    VideoView *m_video = nullptr; // made when a video is first opened
    PlayerControls *m_controls;
    WaveformView *m_waveform;
    WaveformLoader *m_loader;
    PlayerSubtitleFeed *m_feed;
    QWidget *m_offer;
    QLabel *m_offerText;
    QAction *m_follow = nullptr;
    QList<QAction *> m_playerActions;
    QString m_videoPath;        // the video shown
    QString m_audioPath;        // the file whose sound the waveform shows
    QString m_pendingAudioPath; // the file being read
    bool m_readingVideosSound = false;
    QString m_offeredFor; // the subtitle file whose remembered media were offered
    bool m_seekingFromTable = true;
    int m_rowBeforePress = -1;
};

#pragma once

#include <QString>

#include <optional>

class QAbstractItemView;
class QMenu;
class QWidget;
class SubtitleDocument;
class TimingMenu;

// What the media part needs of the document window it sits in. The window
// implements it; the media library, loaded on demand, only sees this.
class MediaHost
{
public:
    virtual ~MediaHost() = default;

    // The window: the parent of dialogs, and where the media actions' shortcuts live.
    virtual QWidget *window() = 0;
    virtual QMenu *videoMenu() = 0;
    virtual QAbstractItemView *table() = 0;
    virtual SubtitleDocument *subtitles() = 0;
    virtual QString filePath() const = 0;
    virtual int currentRow() const = 0;
    virtual void selectRow(int row) = 0;
    virtual void showStatus(const QString &message, int milliseconds) = 0;
    // Puts the panel where the window keeps a place for it, above the table.
    virtual void placePanel(QWidget *panel) = 0;
    // The window's 时间轴 menu (timingmedia.h), which the part adds its items to.
    virtual TimingMenu *timingMenu() = 0;
};

// The video panel, the waveform strip and the player, as the window drives them.
class MediaPart
{
public:
    virtual ~MediaPart() = default;

    virtual void chooseVideo() = 0;
    virtual void chooseAudio() = 0;
    virtual void openVideo(const QString &path) = 0;
    virtual void openAudio(const QString &path) = 0;
    // The window's file was saved: the media in use are remembered with it.
    virtual void fileSaved() = 0;
    // The playhead while a video or a sound is open in the player.
    virtual std::optional<qint64> playhead() const = 0;
    // The video in the player; empty when none is open.
    virtual QString videoPath() const = 0;
};

// The media library's entry point: a part for |host|'s window, which owns the
// part's widgets (the part goes with the window).
extern "C" {
using CreateMediaPart = MediaPart *(*)(MediaHost *host);
}
#define CUELINE_MEDIA_ENTRY "cuelineCreateMediaPart"

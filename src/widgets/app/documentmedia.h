#pragma once

#include "mediapart/mediapart.h"

#include <QObject>
#include <QPointer>

class Document;
class QPushButton;

// The window's side of the video panel and waveform. Until a video or sound is
// opened (or the ones last used with the file are to be offered), the media
// library is not loaded and no player exists: a 打开视频 button holds the panel's
// place above the table. A library that cannot be loaded says why in the status
// bar, and editing goes on.
class DocumentMedia : public QObject, private MediaHost
{
    Q_OBJECT

public:
    explicit DocumentMedia(Document *window);
    ~DocumentMedia() override;

    // Opens |path| in the player when its name says it is a video, in the
    // waveform when it says it is a sound; false, doing nothing, for any other file.
    bool openIfMedia(const QString &path);
    // The panel, loaded on first use; nullptr when the library cannot be loaded.
    MediaPart *loadedPart();
    // The playhead while a video or a sound is open; none before the panel exists.
    std::optional<qint64> playhead() const;
    // The video open in the player; empty when none is.
    QString videoPath() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void offerRememberedMedia();

    QWidget *window() override;
    QMenu *videoMenu() override;
    QAbstractItemView *table() override;
    SubtitleDocument *subtitles() override;
    QString filePath() const override;
    int currentRow() const override;
    void selectRow(int row) override;
    void showStatus(const QString &message, int milliseconds) override;
    void placePanel(QWidget *panel) override;
    TimingMenu *timingMenu() override;

    Document *m_window;
    QPushButton *m_placeholder;
    MediaPart *m_part = nullptr;
    QPointer<QWidget> m_panel;
};

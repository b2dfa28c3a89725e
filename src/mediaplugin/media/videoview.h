#pragma once

#include <QThread>
#include <QWidget>

class MpvPlayer;
class QImage;
class QWindow;
class VideoRenderer;

// Shows an MpvPlayer's pictures, subtitles included. mpv draws them into a
// window of OpenGL's own inside this widget, on a thread of its own
// (VideoRenderer): the document window keeps its native window, and its thread
// never waits for a picture.
class VideoView : public QWidget
{
    Q_OBJECT

public:
    explicit VideoView(MpvPlayer *player, QWidget *parent = nullptr);
    ~VideoView() override;

    // Makes the drawing context and hands it to mpv, which can only open a video
    // once it has one; false, with nothing to draw, when OpenGL cannot be used.
    bool start();
    bool isRendering() const { return m_started; }
    // Counts the pictures mpv has announced.
    quint64 framesAnnounced() const;
    // The picture shown now, read back from the drawing thread; waits for it.
    QImage grabPicture() const;
    // Sends frameDrawn() and frameSwapped() on the drawing thread.
    VideoRenderer *renderer() const { return m_renderer; }

    QSize sizeHint() const override { return {640, 360}; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void passSurfaceState();
    void stopRendering();

    MpvPlayer *m_player;
    QWindow *m_surface;
    VideoRenderer *m_renderer;
    QThread m_thread;
    bool m_started = false;
};

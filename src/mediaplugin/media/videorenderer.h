#pragma once

#include <QMutex>
#include <QObject>
#include <QSize>

#include <atomic>

class QImage;
class QOpenGLContext;
class QWindow;
struct mpv_handle;
struct mpv_render_context;

// Draws mpv's pictures into a window on a thread of its own, through mpv's OpenGL
// render API: however long mpv takes to draw a picture (libass laying out a
// heavy script), the thread of the window that shows it goes on. Lives on its
// render thread; the functions marked so may be called from any thread.
class VideoRenderer : public QObject
{
    Q_OBJECT

public:
    VideoRenderer(mpv_handle *mpv, QWindow *surface);
    ~VideoRenderer() override;

    // On the render thread: makes the OpenGL context and mpv's render context;
    // false when either cannot be made. |surface| must have its native window.
    bool start();
    // On the render thread, before the thread ends and before mpv is destroyed.
    void stop();

    // Any thread: draws again soon, whether or not mpv has a new picture.
    void requestRedraw();
    // Any thread: what the window shows of the drawing.
    void setSurfaceState(QSize pixels, bool exposed);
    quint64 framesAnnounced() const { return m_framesAnnounced; }

    // On the render thread: the picture mpv shows now, drawn at the window's size.
    QImage grab();

signals:
    // On the render thread, with the context current and the picture drawn into the
    // window's back buffer of |pixels|: a direct connection can read it back.
    void frameDrawn(QSize pixels);
    // On the render thread, when the buffer swap that shows the picture returned.
    void frameSwapped();

private:
    void queueRender();
    void render();
    void drawInto(int fbo, QSize pixels);
    bool makeCurrent();
    QSize pixelSize() const;

    mpv_handle *m_mpv;
    QWindow *m_surface;
    QOpenGLContext *m_context = nullptr;
    mpv_render_context *m_render = nullptr;
    std::atomic<bool> m_renderQueued = false;
    std::atomic<bool> m_redrawWanted = true;
    std::atomic<quint64> m_framesAnnounced = 0;
    mutable QMutex m_stateLock;
    QSize m_pixels;
    bool m_exposed = false;
};

/*
 * Connects mpv's render API to a QOpenGLWidget. mpv announces a picture from one of its own
 * threads, the announcement is queued to the widget's thread, and the paint it schedules draws
 * into the widget's framebuffer. The render context lives only as long as the OpenGL context it
 * was made in, and it is freed with that context current.
 */
#include "videoview.h"

#include "mpvplayer.h"

#include <QOpenGLContext>

#include <mpv/render_gl.h>

namespace {

// Lets mpv look up OpenGL functions in whichever context is current; with none current the lookup
// gives null.
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

VideoView::VideoView(MpvPlayer *player, QWidget *parent) : QOpenGLWidget(parent), m_player(player)
{
    setObjectName(QStringLiteral("videoView"));
    setMinimumSize(160, 90);
}

VideoView::~VideoView()
{
    // QOpenGLWidget's own destructor destroys the context, after this object's part
    // is gone: the context must no longer call back into it.
    disconnect(m_contextEnding);
    makeCurrent();
    destroyRender();
    doneCurrent();
}

// Needs the OpenGL context current. Clearing the pointer makes a second call do nothing, as when
// the context ended before the widget, and makes paintGL() and announceFrame() return early.
void VideoView::destroyRender()
{
    if (m_render) {
        mpv_render_context_free(m_render);
        m_render = nullptr;
    }
}

// Qt calls this again if the widget gets a new context, for instance after moving to another
// window; the old context's ending has by then cleared m_render.
void VideoView::initializeGL()
{
    if (!m_player->isValid() || !context() || !context()->isValid()) {
        emit unavailable(QStringLiteral("无法显示视频：没有可用的 OpenGL"));
        return;
    }
    mpv_opengl_init_params glInit{procAddress, nullptr};
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_render, m_player->handle(), parameters) < 0) {
        m_render = nullptr;
        emit unavailable(QStringLiteral("无法显示视频：OpenGL 无法用于播放"));
        return;
    }
    // mpv may call this from any thread and forbids render API calls inside it, so the work is
    // queued to the view's thread.
    mpv_render_context_set_update_callback(
        m_render,
        [](void *view) {
            QMetaObject::invokeMethod(static_cast<VideoView *>(view), &VideoView::announceFrame,
                                      Qt::QueuedConnection);
        },
        this);
    // The context goes with the widget's window; mpv's resources must go first.
    m_contextEnding = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        destroyRender();
        doneCurrent();
    });
}

// A queued call can arrive after the render context is gone, hence the null check. Updates without
// the frame flag cause no repaint and are not counted.
void VideoView::announceFrame()
{
    if (!m_render || !(mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME))
        return;
    ++m_framesAnnounced;
    update();
    emit frameAnnounced();
}

void VideoView::paintGL()
{
    if (!m_render)
        return;
    // mpv wants the target size in device pixels: 640×360 at a ratio of 1.5 is 960×540.
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo target{int(defaultFramebufferObject()), int(width() * ratio),
                          int(height() * ratio), 0};
    // OpenGL framebuffers have their origin at the bottom left, so without the flip the picture
    // would be upside down.
    int flip = 1;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_render, parameters);
    emit frameDrawn();
}

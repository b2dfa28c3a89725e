/*
 * Draws mpv's pictures into a window through an OpenGL context that start() makes and stop()
 * destroys, both on the render thread. Requests from mpv or other threads set flags and queue one
 * render() on that thread, which draws, announces the picture and swaps buffers. The window's size
 * and exposure cross threads under a mutex, the request flags as atomics.
 */
#include "videorenderer.h"

#include <QImage>
#include <QMutexLocker>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QWindow>

#include <mpv/render_gl.h>

namespace {

// mpv looks up OpenGL functions through this, so a context must be current when its render context
// is made; without one the answer is null.
void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

VideoRenderer::VideoRenderer(mpv_handle *mpv, QWindow *surface) : m_mpv(mpv), m_surface(surface) {}

// Does not free mpv's render context: stop() must have run before.
VideoRenderer::~VideoRenderer() = default;

bool VideoRenderer::start()
{
    // Made here and not in the constructor because the context must belong to the render thread,
    // as must its parent.
    m_context = new QOpenGLContext(this);
    m_context->setFormat(m_surface->requestedFormat());
    if (!m_mpv || !m_context->create() || !m_context->makeCurrent(m_surface))
        return false;
    mpv_opengl_init_params glInit{procAddress, nullptr};
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_render, m_mpv, parameters) < 0) {
        // Null keeps render() and grab() from drawing; the OpenGL context stays until stop()
        // deletes it.
        m_render = nullptr;
        m_context->doneCurrent();
        return false;
    }
    // mpv calls this on a thread of its own.
    mpv_render_context_set_update_callback(
        m_render, [](void *renderer) { static_cast<VideoRenderer *>(renderer)->queueRender(); },
        this);
    m_context->doneCurrent();
    return true;
}

void VideoRenderer::stop()
{
    if (m_render) {
        // mpv releases its OpenGL objects in the free call, which needs their context current. A
        // render() still queued afterwards finds null and returns.
        makeCurrent();
        mpv_render_context_free(m_render);
        m_render = nullptr;
    }
    if (m_context)
        m_context->doneCurrent();
    delete m_context;
    m_context = nullptr;
}

void VideoRenderer::requestRedraw()
{
    // Set before queueing, so that the queued render() sees it.
    m_redrawWanted = true;
    queueRender();
}

void VideoRenderer::setSurfaceState(QSize pixels, bool exposed)
{
    {
        const QMutexLocker lock(&m_stateLock);
        m_pixels = pixels;
        m_exposed = exposed;
    }
    requestRedraw();
}

QSize VideoRenderer::pixelSize() const
{
    const QMutexLocker lock(&m_stateLock);
    // An empty size stands for a hidden window, so callers need only one test.
    return m_exposed ? m_pixels : QSize();
}

// However many times mpv and the window ask, one drawing is queued at a time.
void VideoRenderer::queueRender()
{
    if (!m_renderQueued.exchange(true))
        QMetaObject::invokeMethod(this, &VideoRenderer::render, Qt::QueuedConnection);
}

bool VideoRenderer::makeCurrent()
{
    return m_context && m_context->makeCurrent(m_surface);
}

void VideoRenderer::render()
{
    // Cleared before any work, so a request that arrives during drawing queues another pass.
    m_renderQueued = false;
    if (!m_render)
        return;
    if (mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) {
        ++m_framesAnnounced;
        m_redrawWanted = true;
    }
    // The size is tested first: while the window is hidden, the wanted redraw stays pending.
    const QSize pixels = pixelSize();
    // A window that is not on the screen is drawn when it comes back.
    if (pixels.isEmpty() || !m_redrawWanted.exchange(false) || !makeCurrent())
        return;
    drawInto(int(m_context->defaultFramebufferObject()), pixels);
    // Sent before the swap, after which the back buffer's contents are no longer defined.
    emit frameDrawn(pixels);
    m_context->swapBuffers(m_surface);
    mpv_render_context_report_swap(m_render);
    emit frameSwapped();
}

QImage VideoRenderer::grab()
{
    const QSize pixels = pixelSize();
    if (!m_render || pixels.isEmpty() || !makeCurrent())
        return {};
    // Drawing off screen leaves the window's buffers and any pending redraw as they were.
    QOpenGLFramebufferObject framebuffer(pixels);
    // Upside down, as the window's framebuffer has it, which toImage() turns.
    drawInto(int(framebuffer.handle()), pixels);
    return framebuffer.toImage();
}

// mpv's current picture into the framebuffer |fbo| of |pixels|, upside down as
// OpenGL counts rows.
void VideoRenderer::drawInto(int fbo, QSize pixels)
{
    mpv_opengl_fbo target{fbo, pixels.width(), pixels.height(), 0};
    int flip = 1;
    mpv_render_param parameters[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &target},
        {MPV_RENDER_PARAM_FLIP_Y, &flip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_render, parameters);
}

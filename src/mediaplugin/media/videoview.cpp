#include "videoview.h"

#include "mpvplayer.h"
#include "videorenderer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPlatformSurfaceEvent>
#include <QVBoxLayout>
#include <QWindow>

VideoView::VideoView(MpvPlayer *player, QWidget *parent)
    : QWidget(parent), m_player(player), m_surface(new QWindow),
      m_renderer(new VideoRenderer(player->handle(), m_surface))
{
    setObjectName(QStringLiteral("videoView"));
    setMinimumSize(160, 90);
    m_surface->setSurfaceType(QSurface::OpenGLSurface);
    m_surface->setFlag(Qt::WindowDoesNotAcceptFocus);
    m_surface->installEventFilter(this);
    // The container owns the surface from here on.
    QWidget *container = QWidget::createWindowContainer(m_surface, this);
    container->setObjectName(QStringLiteral("videoSurface"));
    container->setFocusPolicy(Qt::NoFocus);
    // A file dropped on the picture goes to the window, as anywhere else.
    container->setAcceptDrops(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    m_thread.setObjectName(QStringLiteral("video renderer"));
    m_renderer->moveToThread(&m_thread);
    // A quit, signals included, need not delete the windows.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &VideoView::stopRendering);
}

VideoView::~VideoView()
{
    stopRendering();
    delete m_renderer;
}

// mpv's render context must go before the player, and on its own thread; the
// drawing must stop before the application closes its display connection.
void VideoView::stopRendering()
{
    if (!m_thread.isRunning())
        return;
    QMetaObject::invokeMethod(m_renderer, &VideoRenderer::stop, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    m_started = false;
}

bool VideoView::start()
{
    if (m_started)
        return true;
    if (!m_player->isValid())
        return false;
    m_surface->create();
    m_thread.start();
    bool started = false;
    QMetaObject::invokeMethod(m_renderer, &VideoRenderer::start, Qt::BlockingQueuedConnection,
                              &started);
    m_started = started;
    passSurfaceState();
    return m_started;
}

quint64 VideoView::framesAnnounced() const
{
    return m_renderer->framesAnnounced();
}

QImage VideoView::grabPicture() const
{
    QImage picture;
    if (m_started)
        QMetaObject::invokeMethod(m_renderer, &VideoRenderer::grab, Qt::BlockingQueuedConnection,
                                  &picture);
    return picture;
}

bool VideoView::eventFilter(QObject *watched, QEvent *event)
{
    // A window closed with its children destroys their native windows before it
    // deletes them: the drawing thread must be done with the surface first.
    if (watched == m_surface && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
            QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
        stopRendering();
    if (watched == m_surface &&
        (event->type() == QEvent::Expose || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show || event->type() == QEvent::Hide))
        passSurfaceState();
    return QWidget::eventFilter(watched, event);
}

void VideoView::passSurfaceState()
{
    m_renderer->setSurfaceState(m_surface->size() * m_surface->devicePixelRatio(),
                                m_surface->isExposed());
}

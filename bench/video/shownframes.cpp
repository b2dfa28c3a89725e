/*
 * Records when each frame drawn by a video view reaches the screen, and whether it holds a
 * picture. Drawing and showing are two signals: readBack() inspects the pixels and leaves a
 * pending frame, then swapped() stamps it with the time and appends it. restart() must come before
 * the first frame, since it starts the clock.
 */
#include "shownframes.h"

#include "media/videoview.h"

#include <QEventLoop>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

void ShownFrames::watch(VideoView *view)
{
    m_view = view;
    // Direct connections run inside the emit: readBack() needs the view's OpenGL context current,
    // and swapped() must read the clock at once.
    connect(view, &VideoView::frameDrawn, this, &ShownFrames::readBack, Qt::DirectConnection);
    connect(view, &QOpenGLWidget::frameSwapped, this, &ShownFrames::swapped, Qt::DirectConnection);
}

void ShownFrames::restart()
{
    m_frames.clear();
    m_drawn.reset();
    m_clock.start();
}

void ShownFrames::readBack()
{
    // The widget size is in logical units; the framebuffer has physical pixels, so 100 wide at
    // ratio 2 reads 200.
    const QSize size = m_view->size() * m_view->devicePixelRatio();
    std::vector<quint32> pixels(size_t(size.width()) * size.height());
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    // mpv leaves a framebuffer of its own bound.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_view->defaultFramebufferObject());
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Where mpv has no picture yet it leaves black, some of it transparent.
    const auto colour = [](quint32 pixel) { return qFromLittleEndian(pixel) & 0xffffff; };
    const bool uniform =
        std::all_of(pixels.begin(), pixels.end(),
                    [&, first = colour(pixels.front())](quint32 p) { return colour(p) == first; });
    // The time stays 0 until the swap. A frame of one single colour does not count as a picture,
    // whatever the colour.
    m_drawn = Frame{0, qHashBits(pixels.data(), pixels.size() * sizeof(quint32)), !uniform};
}

void ShownFrames::swapped()
{
    if (!m_drawn)
        return; // the window was composed for another widget's sake
    m_drawn->shownNs = m_clock.nsecsElapsed();
    m_frames.push_back(*m_drawn);
    m_drawn.reset();
    emit frameShown();
}

bool ShownFrames::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    // Checked first, because without a further frame the loop would only end by the timeout.
    if (done())
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(this, &ShownFrames::frameShown, &loop, [&] {
        if (done())
            loop.quit();
    });
    loop.exec();
    // Asked again, since the loop also ends on timeout.
    return done();
}

void ShownFrames::waitForQuiet(int quietMs)
{
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Every frame restarts the countdown: with 200 ms and a last frame at 150 ms, the wait ends at
    // about 350 ms. There is no overall limit while frames keep coming.
    connect(this, &ShownFrames::frameShown, &quiet, [&] { quiet.start(quietMs); });
    quiet.start(quietMs);
    loop.exec();
}

/*
 * Turns the renderer's two signals into hashed, timed frames. A drawn picture waits in m_drawn,
 * the next swap stamps it and hands it to this object's thread, and frameShown then lets the two
 * waiting functions look again. Their nested event loops are what keeps those hand-overs arriving.
 */
#include "shownframes.h"

#include "media/videorenderer.h"
#include "media/videoview.h"

#include <QEventLoop>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

void ShownFrames::watch(VideoView *view)
{
    // Both on the view's drawing thread, which the clock is read from too.
    connect(view->renderer(), &VideoRenderer::frameDrawn, this, &ShownFrames::readBack,
            Qt::DirectConnection);
    connect(view->renderer(), &VideoRenderer::frameSwapped, this, &ShownFrames::swapped,
            Qt::DirectConnection);
}

void ShownFrames::restart()
{
    m_frames.clear();
    m_clock.start();
}

void ShownFrames::readBack(QSize size)
{
    std::vector<quint32> pixels(size_t(size.width()) * size.height());
    QOpenGLContext *context = QOpenGLContext::currentContext();
    QOpenGLFunctions *gl = context->functions();
    // mpv leaves a framebuffer of its own bound.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Where mpv has no picture yet it leaves black, some of it transparent.
    const auto colour = [](quint32 pixel) { return qFromLittleEndian(pixel) & 0xffffff; };
    // The mask drops the alpha byte, so 0xff000000 and 0 both count as black. front() needs at
    // least one pixel.
    const bool uniform =
        std::all_of(pixels.begin(), pixels.end(),
                    [&, first = colour(pixels.front())](quint32 p) { return colour(p) == first; });
    // The hash covers alpha too; the time stays 0 until the swap.
    m_drawn = Frame{0, qHashBits(pixels.data(), pixels.size() * sizeof(quint32)), !uniform};
}

void ShownFrames::swapped()
{
    // A swap with nothing newly drawn adds no frame.
    if (!m_drawn)
        return;
    Frame frame = *m_drawn;
    frame.shownNs = m_clock.nsecsElapsed();
    m_drawn.reset();
    QMetaObject::invokeMethod(this, [this, frame] {
        m_frames.push_back(frame);
        emit frameShown();
    });
}

bool ShownFrames::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    // With the loop as context, an early return cancels the timer.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    connect(this, &ShownFrames::frameShown, &loop, [&] {
        if (done())
            loop.quit();
    });
    loop.exec();
    return done();
}

void ShownFrames::waitForQuiet(int quietMs)
{
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &ShownFrames::frameShown, &quiet, [&] { quiet.start(quietMs); });
    // Started before any frame, so a still view ends the wait too; at 500 ms, a frame at 300 moves
    // the end to 800.
    quiet.start(quietMs);
    loop.exec();
}

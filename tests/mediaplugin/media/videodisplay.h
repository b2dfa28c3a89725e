#pragma once

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QString>

// Why the video panel cannot be shown here, or empty when it can: it needs a
// display with OpenGL, which the offscreen platform lacks. The video_panel test
// runs such tests on an Xvfb display of their own (scripts/with-display).
inline QString whyNoVideoDisplay()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return QStringLiteral("the video panel needs a display with OpenGL: run it through "
                              "scripts/with-display");
    QOpenGLContext probe;
    if (!probe.create())
        return QStringLiteral("no OpenGL context can be made on this display");
    return {};
}

#define SKIP_WITHOUT_VIDEO_DISPLAY()                                                               \
    if (const QString why = whyNoVideoDisplay(); !why.isEmpty())                                   \
    GTEST_SKIP() << why.toStdString()

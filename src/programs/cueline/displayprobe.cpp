/*
 * Decides from the environment whether a window can be opened, and words the message when it
 * cannot. QT_QPA_PLATFORM narrows which display systems count, then X11 is tried before Wayland,
 * and one that answers is enough. A successful X11 connection is handed to the caller through
 * x11Check.
 */
#include "displayprobe.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// A connection to the X server named by DISPLAY; empty when no server answers.
DisplayProbe::X11Connection connectX11()
{
    int screen = 0;
    DisplayProbe::X11Connection connection(xcb_connect(nullptr, &screen), xcb_disconnect);
    // xcb_connect() returns an object even on failure, so the error has to be asked for; reset()
    // then frees it through xcb_disconnect.
    if (xcb_connection_has_error(connection.get()) != 0)
        connection.reset();
    return connection;
}

// The compositor's socket named by WAYLAND_DISPLAY is there.
bool waylandAnswers()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    // A relative name lies in the runtime folder: "wayland-0" with /run/user/1000 gives
    // /run/user/1000/wayland-0.
    const QString socket =
        QDir::isAbsolutePath(name) ? name : qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + name;
    return QFileInfo::exists(socket);
}

} // namespace

QString DisplayProbe::missingDisplay(X11Connection &x11Check)
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // With no platform named, both systems are candidates.
    const bool x11 = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
    const bool wayland = platform.isEmpty() || platform.startsWith(QLatin1String("wayland"));
    if (!x11 && !wayland)
        return {}; // offscreen, vnc, eglfs…: nothing to connect to first
    const bool x11Named = x11 && !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool waylandNamed = wayland && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!x11Named && !waylandNamed)
        return QStringLiteral("没有图形显示（DISPLAY 与 WAYLAND_DISPLAY 都未设置）");
    // The assignment is intended: it stores the connection and tests it, and a failed one falls
    // through to Wayland.
    if (x11Named && (x11Check = connectX11()))
        return {};
    if (waylandNamed && waylandAnswers())
        return {};
    QStringList named;
    if (x11Named)
        named.append(QStringLiteral("DISPLAY=") + qEnvironmentVariable("DISPLAY"));
    if (waylandNamed)
        named.append(QStringLiteral("WAYLAND_DISPLAY=") + qEnvironmentVariable("WAYLAND_DISPLAY"));
    return QStringLiteral("无法连接图形显示（%1）").arg(named.join(QStringLiteral("，")));
}

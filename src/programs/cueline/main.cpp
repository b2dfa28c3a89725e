#include "cli/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>
#include <memory>

#include <xcb/xcb.h>

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The editor library: in the build folder it sits in lib/ beside bin/; installed, in
// its own folder under the library folder.
QString editorLibraryPath()
{
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QString folder = QFileInfo(program.symLinkTarget()).absolutePath();
    const QString name = QStringLiteral("/libcueline_editor.so");
    const QString inBuildFolder = folder + QStringLiteral("/../lib") + name;
    if (QFileInfo::exists(inBuildFolder))
        return inBuildFolder;
    return folder + u'/' + QStringLiteral(CUELINE_INSTALLED_EDITOR_DIR) + name;
}

using X11Connection = std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)>;

// A connection to the X server named by DISPLAY; empty when no server answers.
X11Connection connectX11()
{
    int screen = 0;
    X11Connection connection(xcb_connect(nullptr, &screen), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        connection.reset();
    return connection;
}

// The compositor's socket named by WAYLAND_DISPLAY is there.
bool waylandAnswers()
{
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString socket =
        QDir::isAbsolutePath(name) ? name : qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + name;
    return QFileInfo::exists(socket);
}

// Whether Qt will find a display to open the window on. Without one, or with one
// no server answers (a display gone, a number mistyped), Qt aborts with an English
// message about reinstalling; the user is better told what is missing. |x11Check| keeps
// the connection that asked the X server.
QString missingDisplay(X11Connection &x11Check)
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
    const bool wayland = platform.isEmpty() || platform.startsWith(QLatin1String("wayland"));
    if (!x11 && !wayland)
        return {}; // offscreen, vnc, eglfs…: nothing to connect to first
    const bool x11Named = x11 && !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool waylandNamed = wayland && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!x11Named && !waylandNamed)
        return QStringLiteral("没有图形显示（DISPLAY 与 WAYLAND_DISPLAY 都未设置）");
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

int runEditor(int argc, char **argv)
{
    // Held while the editor runs: a server that resets once its last client leaves
    // (a bare Xvfb) would reset as this one went, and might refuse the window's own
    // connection coming right after.
    X11Connection x11Check(nullptr, xcb_disconnect);
    if (const QString missing = missingDisplay(x11Check); !missing.isEmpty()) {
        const QByteArray message =
            QStringLiteral("cueline: %1，无法打开编辑器窗口；命令行的用法见 cueline --help\n")
                .arg(missing)
                .toUtf8();
        std::fwrite(message.constData(), 1, size_t(message.size()), stderr);
        return 1;
    }
    // The editor speaks Chinese whatever the user's locale: Qt's file dialog formats
    // sizes and dates with the system locale, which Qt reads from the environment
    // once, before the editor library is even loaded.
    qputenv("LC_ALL", "zh_CN.UTF-8");
    QLibrary editor(editorLibraryPath());
    using EditorMain = int (*)(int, char **);
    const auto editorMain = reinterpret_cast<EditorMain>(editor.resolve("cuelineEditorMain"));
    if (!editorMain) {
        const QByteArray message =
            QStringLiteral("cueline: 无法载入编辑器：%1\n").arg(editor.errorString()).toUtf8();
        std::fwrite(message.constData(), 1, size_t(message.size()), stderr);
        return 1;
    }
    return editorMain(argc, argv);
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = argumentsOf(argc, argv);
    if (isCommandLineMode(arguments)) {
        QCoreApplication app(argc, argv);
        return runCommandLine(arguments);
    }
    return runEditor(argc, argv);
}

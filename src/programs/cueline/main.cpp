#include "cli/commandline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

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

// Whether a display is named for Qt to open the window on. Without one Qt aborts
// with an English message about reinstalling; the user is better told what is
// missing. (Whether the named one answers, the editor library asks.)
bool displayNamed()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() || platform.startsWith(QLatin1String("xcb"));
    const bool wayland = platform.isEmpty() || platform.startsWith(QLatin1String("wayland"));
    if (!x11 && !wayland)
        return true; // offscreen, vnc, eglfs…: nothing to connect to first
    return (x11 && !qEnvironmentVariableIsEmpty("DISPLAY")) ||
           (wayland && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

int runEditor(int argc, char **argv)
{
    if (!displayNamed()) {
        const QByteArray message = QStringLiteral("cueline: 没有图形显示（DISPLAY 与 "
                                                  "WAYLAND_DISPLAY 都未设置），无法打开编辑器窗口；"
                                                  "命令行的用法见 cueline --help\n")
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

#include "media/mediapanel.h"
#include "mediapart/mediapartloader.h"

#include <QApplication>
#include <QDir>
#include <QOpenGLContext>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

int needDisplay()
{
    std::fprintf(stderr, "the video benchmarks need a display with OpenGL: run them through "
                         "scripts/with-display\n");
    return 1;
}

} // namespace

// The video benchmarks draw through OpenGL on a real display: scripts/bench runs
// them under scripts/with-display. The windows' settings (the media remembered for
// a file) go to a temporary folder, not the user's.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return needDisplay();
    QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", qPrintable(settings.filePath(QStringLiteral("config"))), 1);
    setenv("XDG_DATA_HOME", qPrintable(settings.filePath(QStringLiteral("data"))), 1);
    QApplication app(argc, argv);
    if (QOpenGLContext probe;
        QGuiApplication::platformName() != QStringLiteral("xcb") || !probe.create())
        return needDisplay();
    MediaPartLoader::setBuiltIn(
        [](MediaHost *host) -> MediaPart * { return new MediaPanel(host); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "testenvironment.h"

#include "media/mediapanel.h"
#include "mediapart/mediapartloader.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    isolateTestEnvironment();
    QApplication app(argc, argv);
    // The windows use the media code linked in, so that tests can reach its classes.
    MediaPartLoader::setBuiltIn(
        [](MediaHost *host) -> MediaPart * { return new MediaPanel(host); });
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

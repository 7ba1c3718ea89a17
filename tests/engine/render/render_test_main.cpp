// The drawing suites need a QGuiApplication for their OpenGL contexts, and a
// display (xvfb-run without one). With no display at all the offscreen
// platform stands in, so that listing the tests works; drawing then fails
// with the reason in each test's output.
#include "render_test_scene.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    qv::test::releaseSharedRenderer();
    return result;
}

// Suites whose windows must be framed and stacked as on a user's desktop:
// one X server of the program's own with openbox on it, and one QApplication
// on that display for all tests. The program's per-user folders point into
// a temporary folder. Where Xvfb or openbox is not installed the application
// takes the offscreen platform and the tests skip; listing the tests starts
// nothing.
#include "support/managed_display.h"
#include "support/window_manager_suite.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {
QString g_unavailable;
} // namespace

QString sora::test::windowManagerUnavailable() { return g_unavailable; }

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *variable : {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));

    // The display outlives the application: Qt leaves the server before it stops.
    std::unique_ptr<sora::test::ManagedDisplay> display;
    if (const QString missing = sora::test::ManagedDisplay::missingProgram(); !missing.isEmpty()) {
        g_unavailable = missing + QStringLiteral(" is not installed");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        display = std::make_unique<sora::test::ManagedDisplay>();
        if (display->display().isEmpty()) {
            std::fprintf(stderr, "no managed display: %s\n", qPrintable(display->failure()));
            return 1;
        }
        qputenv("DISPLAY", display->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

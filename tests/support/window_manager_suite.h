#pragma once
// For suites run by window_manager_test_main.cpp: their QApplication is on
// an X server of their own with openbox framing and stacking the windows.

#include <QString>

#include <gtest/gtest.h>

namespace sora::test {

/// Why the suite runs without a window manager (the program it needs is not
/// installed); empty when the application is on the managed display.
QString windowManagerUnavailable();

} // namespace sora::test

/// Skips the test where the machine lacks Xvfb or openbox.
#define SORA_SKIP_WITHOUT_WINDOW_MANAGER()                                                                   \
    if (const QString why = sora::test::windowManagerUnavailable(); !why.isEmpty())                           \
    GTEST_SKIP() << why.toStdString()

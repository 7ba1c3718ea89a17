#pragma once
// The loading of the system's OpenGL driver beside the program.
//
// Loading the driver is most of what the first OpenGL context costs: with
// Mesa's software renderer, about 100 ms of mapping and relocating the driver
// and LLVM. Nothing in the window needs OpenGL before the panes draw their
// scenes, so the program shows its window first and then loads the driver on
// a thread of its own, over an X connection of its own, while the event loop
// runs; the panes show their background until it is there.

#include <QString>

#include <functional>

namespace qv {

/// Starts loading the OpenGL driver on a thread of its own; later calls do
/// nothing. Does nothing where Qt does not draw through X11's GLX (another
/// platform, the EGL integration, no display). Call after the application
/// object is made.
void startGlDriverLoading();

/// True when OpenGL can be used without waiting: the loading was never
/// started or has finished.
bool glDriverReady();

/// Runs `then` on the application's thread after the loading has finished,
/// from the event loop, also when glDriverReady() already: never inside the
/// caller.
void afterGlDriverLoaded(std::function<void()> then);

/// Waits until the driver loading started by startGlDriverLoading() has
/// finished; answers at once when it was not started.
void waitForGlDriver();

/// The GL_RENDERER text of the driver loaded by startGlDriverLoading(), after
/// waiting for it; empty when the loading was not started or failed.
QString loadedGlRenderer();

} // namespace qv

#include "render/gl_driver_loading.h"

#include "render/frame_memory.h"

#include <QGuiApplication>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// X11 after Qt: its macros (None, Bool, Status ...) would clash with Qt's names.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace qv {

namespace {

bool qtDrawsThroughGlx()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    return integration.isEmpty() || integration == "xcb_glx";
}

/// Loads the driver through a connection of its own: finds a frame buffer
/// configuration (which loads the driver), makes a context current on a
/// small pixel buffer (which starts the renderer) and reads its name. The
/// connection stays open for the program's life: closing it would unload the
/// driver again. Only calls that cannot raise X errors on a working server
/// are made, since X's error handler belongs to the whole process.
class DriverLoading {
public:
    void start()
    {
        std::call_once(m_started, [this] {
            // Qt's X11 platform has made Xlib thread-safe already (as
            // libX11 1.8 does by itself); the call only confirms it.
            if (!qGuiApp || !qtDrawsThroughGlx() || !XInitThreads())
                return;
            m_running = true;
            m_thread = std::thread([this] {
                load();
                // The driver's loading leaves most of what it took free in
                // this thread's own heap, megabytes that no one uses again:
                // handed back before the panes draw.
                releaseFreeHeapMemory();
                finished();
            });
        });
    }
    bool ready() const { return !m_running; }
    void whenReady(std::function<void()> then)
    {
        {
            std::lock_guard lock(m_waiting);
            if (m_running) {
                m_then.push_back(std::move(then));
                return;
            }
        }
        // Never inside the caller: a pane asks while it paints, and the
        // loading may have ended since it looked; a redraw asked then, in
        // its own paint, would be lost and the pane stay without its scene.
        if (qGuiApp)
            QMetaObject::invokeMethod(qGuiApp, std::move(then), Qt::QueuedConnection);
        else
            then();
    }
    void wait()
    {
        std::lock_guard lock(m_joining);
        if (m_thread.joinable())
            m_thread.join();
    }
    std::string renderer()
    {
        wait();
        return m_renderer;
    }
    ~DriverLoading() { wait(); }

private:
    /// Hands the waiting calls to the application's thread.
    void finished()
    {
        std::vector<std::function<void()>> then;
        {
            std::lock_guard lock(m_waiting);
            m_running = false;
            then.swap(m_then);
        }
        if (then.empty() || !qGuiApp)
            return;
        QMetaObject::invokeMethod(
            qGuiApp,
            [then = std::move(then)] {
                for (const auto &call : then)
                    call();
            },
            Qt::QueuedConnection);
    }

    void load()
    {
        Display *display = XOpenDisplay(nullptr);
        if (!display)
            return;
        m_display = display;
        int errorBase = 0, eventBase = 0;
        if (!glXQueryExtension(display, &errorBase, &eventBase))
            return;
        const int wanted[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, 0};
        int count = 0;
        GLXFBConfig *configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
        if (!configs)
            return;
        if (count > 0) {
            const int size[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, 0};
            GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
            GLXPbuffer buffer = context ? glXCreatePbuffer(display, configs[0], size) : 0;
            if (buffer && glXMakeContextCurrent(display, buffer, buffer, context)) {
                if (const auto *name = reinterpret_cast<const char *>(glGetString(GL_RENDERER)))
                    m_renderer = name;
                glXMakeContextCurrent(display, 0, 0, nullptr);
            }
            if (buffer)
                glXDestroyPbuffer(display, buffer);
            if (context)
                glXDestroyContext(display, context);
        }
        XFree(configs);
    }

    std::once_flag m_started;
    std::atomic<bool> m_running{false};
    std::mutex m_waiting; ///< guards m_then and the end of m_running
    std::vector<std::function<void()>> m_then;
    std::mutex m_joining;
    std::thread m_thread;
    Display *m_display = nullptr;
    std::string m_renderer;
};

DriverLoading &driverLoading()
{
    static DriverLoading loading;
    return loading;
}

} // namespace

void startGlDriverLoading() { driverLoading().start(); }

bool glDriverReady() { return driverLoading().ready(); }

void afterGlDriverLoaded(std::function<void()> then) { driverLoading().whenReady(std::move(then)); }

void waitForGlDriver() { driverLoading().wait(); }

QString loadedGlRenderer() { return QString::fromStdString(driverLoading().renderer()); }

} // namespace qv

#include "pane_draw_threads.h"

#include "geometry/work_threads.h"
#include "scene/scene.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSemaphore>
#include <QThread>

#include <thread>

namespace qv {

namespace {

// Below this many triangles a pane draws in a few milliseconds: handing the
// others to helpers would gain less than it costs.
constexpr std::size_t kParallelTriangles = 100'000;

// A software renderer holds the set-up data of each frame's pieces
// (FramePieces), and the panes drawn together hold theirs at once: helpers
// hand their frames over in smaller pieces. With a million triangles that
// keeps the program about 30 MB above drawing the panes in turn instead of
// 50 MB (tools/measure-memory.sh), and draws no slower (bench/document_bench).
constexpr int kHelperTrianglesPerPiece = 100'000;

} // namespace

/// A renderer whose context lives on a thread of its own. Made and
/// destroyed on the application's thread, which owns its surface.
class PaneDrawThreads::Helper {
public:
    Helper(int samples, QOpenGLContext *shareWith) : m_renderer(samples, shareWith)
    {
        if (!m_renderer.isValid())
            return;
        if (m_renderer.renderer().softwareRenderer())
            m_renderer.renderer().setTrianglesPerPiece(kHelperTrianglesPerPiece);
        m_thread.setObjectName(QStringLiteral("pane drawing"));
        m_thread.start();
        m_anchor.moveToThread(&m_thread);
        m_renderer.moveContextToThread(&m_thread);
        m_valid = true;
    }

    ~Helper()
    {
        if (!m_thread.isRunning())
            return;
        // The context comes back to be released with its renderer here.
        QThread *home = QThread::currentThread();
        QMetaObject::invokeMethod(
            &m_anchor,
            [this, home] {
                m_renderer.moveContextToThread(home);
                m_anchor.moveToThread(home);
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    Helper(const Helper &) = delete;
    Helper &operator=(const Helper &) = delete;

    bool isValid() const { return m_valid; }

    /// Starts drawing; the scene and the options must stay as they are
    /// until take() has returned.
    void start(const Scene &scene, const PaneDrawRequest &request, const DrawOptions &options)
    {
        QMetaObject::invokeMethod(
            &m_anchor,
            [this, &scene, request, &options] {
                // The caller waits for the picture whatever happens here: a
                // failure is a null picture.
                try {
                    m_image = m_renderer.paint(scene, request.pane, request.view, options, request.canvas);
                } catch (...) {
                    m_image = QImage();
                }
                m_finished.release();
            },
            Qt::QueuedConnection);
    }

    /// The picture started, once drawn.
    QImage take()
    {
        m_finished.acquire();
        return std::exchange(m_image, QImage());
    }

private:
    OffscreenRenderer m_renderer;
    QThread m_thread;
    QObject m_anchor; ///< lives on m_thread: the work is queued to it
    QSemaphore m_finished;
    QImage m_image;
    bool m_valid = false;
};

PaneDrawThreads::PaneDrawThreads(int samples) : m_samples(samples) {}

PaneDrawThreads::~PaneDrawThreads() = default;

std::vector<QImage> PaneDrawThreads::draw(OffscreenRenderer &main, const Scene &scene,
                                          const std::vector<PaneDrawRequest> &requests, const DrawOptions &options)
{
    std::vector<QImage> images(requests.size());
    if (requests.empty() || !main.isValid())
        return images;
    const PaneDrawRequest &first = requests.front();
    if (requests.size() == 1) {
        images[0] = main.paint(scene, first.pane, first.view, options, first.canvas);
        return images;
    }
    if (!main.begin(QSize(first.view.width, first.view.height), first.canvas))
        return images;
    main.renderer().prepareScene(scene, options);
    // A graphics card sets the triangles up itself: there the panes are
    // drawn in turn, and no context more holds memory.
    const bool together = main.renderer().softwareRenderer()
                          && main.renderer().preparedTriangles() >= kParallelTriangles
                          && usableProcessors() > 1;
    std::vector<Helper *> started(requests.size(), nullptr);
    if (together) {
        // What the preparation put into shared objects reaches the helpers'
        // contexts once this one has handed it to the driver.
        main.context()->functions()->glFlush();
        for (std::size_t i = 1; i < requests.size(); ++i) {
            if (m_helpers.size() < i)
                m_helpers.push_back(std::make_unique<Helper>(m_samples, main.context()));
            Helper &helper = *m_helpers[i - 1];
            if (!helper.isValid())
                continue; // drawn here afterwards
            helper.start(scene, requests[i], options);
            started[i] = &helper;
        }
    }
    main.drawPane(scene, first.pane, first.view, options);
    images[0] = main.image();
    main.end();
    for (std::size_t i = 1; i < requests.size(); ++i)
        images[i] = started[i] ? started[i]->take()
                               : main.paint(scene, requests[i].pane, requests[i].view, options, requests[i].canvas);
    return images;
}

} // namespace qv

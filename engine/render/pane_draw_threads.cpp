#include "pane_draw_threads.h"

#include "frame_memory.h"
#include "geometry/work_threads.h"
#include "scene/scene.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace qv {

namespace {

// Below this many triangles a pane draws in a few milliseconds: handing the
// others to helpers would gain less than it costs.
constexpr std::size_t kParallelTriangles = 100'000;

// A software renderer holds the set-up data of each frame's pieces
// (FramePieces), and the panes drawn together hold theirs at once: each
// context keeps its last pieces after the frame. Panes drawn together,
// the first one here and the others on the helpers, hand their frames over
// in pieces of 25,000 triangles, so that the four hold little: a document
// of a million triangles peaks some 30-40 MB lower than with the first pane
// in the renderer's own pieces (tools/measure-memory.sh), and the four are
// drawn as fast, since they keep the processors busy anyway. A pane drawn
// alone keeps the renderer's own pieces, with which it draws fastest, or
// when shared with a helper the halves' (FramePieces).
constexpr int kTogetherTrianglesPerPiece = 25'000;

} // namespace

/// A renderer whose context lives on a thread of its own. Made and
/// destroyed on the application's thread, which owns its surface.
///
/// The work and the picture pass between the threads under a std::mutex
/// (and the thread is a std::thread, joined): the order of every hand-over
/// is then one ThreadSanitizer sees, where Qt's queued calls, semaphores and
/// QThread::wait order them inside Qt, out of its sight.
class PaneDrawThreads::Helper {
public:
    Helper(int samples, QOpenGLContext *shareWith) : m_renderer(samples, shareWith)
    {
        if (!m_renderer.isValid())
            return;
        if (m_renderer.renderer().softwareRenderer())
            m_renderer.renderer().setTrianglesPerPiece(kTogetherTrianglesPerPiece);
        m_thread = std::thread([this] { run(); });
        // The context goes to the thread's own QThread, which Qt makes for
        // it when first asked there.
        QThread *helperThread = nullptr;
        call([&helperThread] {
            QThread::currentThread()->setObjectName(QStringLiteral("pane drawing"));
            helperThread = QThread::currentThread();
        });
        m_renderer.moveContextToThread(helperThread);
        m_valid = true;
    }

    ~Helper()
    {
        if (!m_thread.joinable())
            return;
        // The context comes back to be released with its renderer here.
        if (m_valid) {
            QThread *home = QThread::currentThread();
            call([this, home] { m_renderer.moveContextToThread(home); });
        }
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    Helper(const Helper &) = delete;
    Helper &operator=(const Helper &) = delete;

    bool isValid() const { return m_valid; }

    /// Starts drawing; the scene and the options must stay as they are
    /// until take() has returned.
    void start(const Scene &scene, const PaneDrawRequest &request, const DrawOptions &options)
    {
        post([this, &scene, request, &options] {
            // The caller waits for the picture whatever happens here: a
            // failure is a null picture.
            try {
                m_image = m_renderer.paint(scene, request.pane, request.view, options, request.canvas);
            } catch (...) {
                m_image = QImage();
            }
        });
    }

    /// The picture started, once drawn.
    QImage take()
    {
        waitDone();
        return std::exchange(m_image, QImage());
    }

    /// Starts drawing a frame share (OffscreenRenderer::drawShare); the
    /// scene and the options must stay as they are until takeShare() has returned.
    void startShare(const Scene &scene, int pane, const PaneView &view, const DrawOptions &options,
                    std::size_t firstBatch)
    {
        post([this, &scene, pane, view, &options, firstBatch] {
            try {
                m_drawn = m_renderer.drawShare(scene, pane, view, options, firstBatch);
            } catch (...) {
                m_drawn = {};
            }
        });
    }

    /// The frame share started, once drawn.
    FrameShare::Drawn takeShare()
    {
        waitDone();
        return std::exchange(m_drawn, FrameShare::Drawn{});
    }

private:
    void post(std::function<void()> work)
    {
        {
            std::lock_guard lock(m_mutex);
            m_work = std::move(work);
            m_done = false;
        }
        m_wake.notify_all();
    }

    void waitDone()
    {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_done; });
    }

    void call(std::function<void()> work)
    {
        post(std::move(work));
        waitDone();
    }

    void run()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || m_work; });
                if (!m_work)
                    return;
                work = std::exchange(m_work, nullptr);
            }
            work();
            {
                std::lock_guard lock(m_mutex);
                m_done = true;
            }
            m_wake.notify_all();
        }
    }

    OffscreenRenderer m_renderer;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_work; ///< queued for the thread, under m_mutex
    bool m_done = false;          ///< the work posted last is done, under m_mutex
    bool m_quit = false;          ///< under m_mutex
    QImage m_image;               ///< written by the work, read after m_done
    FrameShare::Drawn m_drawn;    ///< the same
    bool m_valid = false;
};

/// The first helper, drawing the farther parts of a pane drawn alone.
class PaneDrawThreads::Share : public FrameShare {
public:
    Share(PaneDrawThreads &threads, OffscreenRenderer &main) : m_threads(threads), m_main(main) {}

    bool start(const Scene &scene, int pane, const PaneView &pv, const DrawOptions &options,
               std::size_t firstBatch) override
    {
        // Laid in texel by texel: a multisampled frame has no such share.
        if (m_threads.m_samples != 0 || usableProcessors() < 2 || !m_main.isValid())
            return false;
        if (m_threads.m_helpers.empty())
            m_threads.m_helpers.push_back(std::make_unique<Helper>(m_threads.m_samples, m_main.context()));
        Helper &helper = *m_threads.m_helpers.front();
        if (!helper.isValid())
            return false;
        helper.startShare(scene, pane, pv, options, firstBatch);
        m_started = &helper;
        return true;
    }

    Drawn finish() override { return m_started ? std::exchange(m_started, nullptr)->takeShare() : Drawn{}; }

    OffscreenRenderer &main() const { return m_main; }

private:
    PaneDrawThreads &m_threads;
    OffscreenRenderer &m_main;
    Helper *m_started = nullptr;
};

PaneDrawThreads::PaneDrawThreads(int samples) : m_samples(samples) {}

FrameShare &PaneDrawThreads::frameShare(OffscreenRenderer &main)
{
    if (!m_share || &m_share->main() != &main)
        m_share = std::make_unique<Share>(*this, main);
    return *m_share;
}

PaneDrawThreads::~PaneDrawThreads() = default;

std::vector<QImage> PaneDrawThreads::draw(OffscreenRenderer &main, const Scene &scene,
                                          const std::vector<PaneDrawRequest> &requests, const DrawOptions &options)
{
    std::vector<QImage> images(requests.size());
    if (requests.empty() || !main.isValid())
        return images;
    const PaneDrawRequest &first = requests.front();
    if (requests.size() == 1) {
        // A large scene's pane drawn alone shares its frame with a helper.
        main.renderer().setFrameShare(&frameShare(main));
        images[0] = main.paint(scene, first.pane, first.view, options, first.canvas);
        main.renderer().setFrameShare(nullptr);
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
    const int alonePieces = main.renderer().trianglesPerPiece();
    if (together)
        main.renderer().setTrianglesPerPiece(kTogetherTrianglesPerPiece);
    main.drawPane(scene, first.pane, first.view, options);
    main.renderer().setTrianglesPerPiece(alonePieces);
    images[0] = main.image();
    main.end();
    for (std::size_t i = 1; i < requests.size(); ++i)
        images[i] = started[i] ? started[i]->take()
                               : main.paint(scene, requests[i].pane, requests[i].view, options, requests[i].canvas);
    return images;
}

} // namespace qv

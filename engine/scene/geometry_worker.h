#pragma once
// Makes the picking geometry of a scene's large groups on threads of its
// own, so that the first click after a document is read does not wait for
// it; a small group's is made by the first pick that needs it.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class PendingGeometry;
class Scene;

/// The smallest group, in displayed triangles, whose picking geometry the
/// worker makes. Making it (joined mesh, shape boxes, triangle tree) takes
/// some 4,000-4,600 instructions a triangle, 0.7-2.5 us on one loaded
/// processor (geometry_bench, BM_GroupGeometryMake), so a group below this
/// is made in a millisecond or two by the pick that first needs it, which a
/// click does not feel. Made for every group up front, the trees of a large
/// document held some 56 bytes a triangle whether a group was ever picked
/// or not; a pick makes the trees of only the groups its ray comes near.
inline constexpr std::size_t kBackgroundGeometryTriangles = 1000;

/// Queued by the engine after a scene is read and started once the panes
/// have drawn it; the first pick takes what is made and makes the rest
/// itself (Model::geometry, on the thread that picks). The threads see only
/// the copies each PendingGeometry holds, never the scene, so the scene can
/// be edited or replaced meanwhile. stop() (at a new scene and at exit)
/// forgets what is not started and joins the threads.
class GeometryWorker {
public:
    /// The worker makes the groups of at least `minTriangles` displayed
    /// triangles (0: every group).
    explicit GeometryWorker(std::size_t minTriangles = kBackgroundGeometryTriangles) : m_minTriangles(minTriangles) {}
    GeometryWorker(const GeometryWorker &) = delete;
    GeometryWorker &operator=(const GeometryWorker &) = delete;
    ~GeometryWorker() { stop(); }

    /// Queues every group of `scene` large enough whose geometry is not made
    /// and starts the threads. Main thread only.
    void start(const Scene &scene);
    /// Queues as start() does, without starting the threads: release()
    /// starts them, once what the user waits for (the panes' drawing) is
    /// done. A pick meanwhile makes what it needs itself.
    void queue(const Scene &scene);
    /// Starts the threads for what is queued and not yet made, unless they
    /// run: one less than the processors the process may use, at most four.
    /// Main thread only.
    void release();
    /// Forgets the queue and waits for the threads: at most one group each
    /// is finished.
    void stop();
    /// Runs what is queued and waits until it is done (tests and benchmarks).
    void finish();
    /// Threads started for the queue (0 before release()).
    std::size_t threadCount() const { return m_threads.size(); }

private:
    void run();

    const std::size_t m_minTriangles;
    std::mutex m_mutex;
    std::vector<std::shared_ptr<PendingGeometry>> m_queue;
    std::size_t m_next = 0;
    std::vector<std::thread> m_threads;
};

} // namespace qv

/*
 * Builds picking geometry for large groups in the background from a job list guarded by one mutex.
 * queue() fills the list, release() starts threads that take jobs in turn by advancing a shared
 * index until none is left, and stop() and finish() join them. The list of threads is used without
 * the lock, so only the owner's thread may make these calls.
 */
#include "geometry_worker.h"

#include "pending_geometry.h"
#include "scene.h"

#include "geometry/work_threads.h"

#include <algorithm>

namespace qv {

void GeometryWorker::start(const Scene &scene)
{
    queue(scene);
    release();
}

void GeometryWorker::queue(const Scene &scene)
{
    // release() starts nothing while m_threads holds entries, even ones that ran out of work, so
    // the old threads are joined first.
    stop();
    std::vector<std::shared_ptr<PendingGeometry>> queue;
    for (int i = 0; i < scene.modelStore().capacity(); ++i)
        if (const Model *m = scene.model(i); m && m->triangleCount() >= m_minTriangles)
            if (auto pending = m->prepareGeometry())
                queue.push_back(std::move(pending));
    std::lock_guard lock(m_mutex);
    m_queue = std::move(queue);
    m_next = 0;
}

void GeometryWorker::release()
{
    if (!m_threads.empty())
        return;
    std::size_t left = 0;
    {
        std::lock_guard lock(m_mutex);
        left = m_queue.size() - m_next;
    }
    if (left == 0)
        return;
    // Leaves one of the processors this process may use (not the machine's)
    // to the program's own thread.
    const std::size_t processors = std::max<std::size_t>(2, usableProcessors());
    // With 8 processors and 3 groups left this is min(7, 4, 3) = 3; on one processor the floor of
    // 2 still gives one thread.
    const std::size_t threads = std::min<std::size_t>({processors - 1, 4, left});
    for (std::size_t t = 0; t < threads; ++t)
        m_threads.emplace_back([this] { run(); });
}

void GeometryWorker::run()
{
    for (;;) {
        std::shared_ptr<PendingGeometry> next;
        {
            std::lock_guard lock(m_mutex);
            if (m_next >= m_queue.size())
                return;
            // Moved out, not copied: a reference left in the queue would keep the count tested
            // below above one.
            next = std::move(m_queue[m_next++]);
        }
        // A group edited or deleted meanwhile has let go of it.
        if (next.use_count() > 1)
            next->make();
    }
}

void GeometryWorker::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_next = m_queue.size();
    }
    finish();
}

void GeometryWorker::finish()
{
    release();
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_next = 0;
}

} // namespace qv
